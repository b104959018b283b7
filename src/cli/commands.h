#pragma once
// The subcommands of velmora-cli. Each takes its own arguments (after the
// subcommand's name) and returns the process exit code: 0 success,
// 1 a database error, a stored value that does not convert, a failed write to
// standard output or a batch with failed lines, 2 bad usage or an input
// message (every argument that is no valid number, date or choice, lies
// outside its range or names a day that does not exist).

#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/report_sink.h"

namespace velmora::store {
class DataContext;
}

namespace velmora::cli {

using Args = std::vector<std::string>;

struct Command {
    std::string_view name;
    std::string_view synopsis;  // one line for --help
    std::string_view usage;     // what COMMAND --help prints
    int (*run)(store::DataContext& data, const Args& args, std::ostream& out, std::ostream& err);
};

// Prints report lines to a stream, one per line.
class StreamSink : public ReportSink {
  public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    void Clear() override {}
    void AppendLine(std::string_view line) override;

  private:
    std::ostream& out_;
};

// Standard output could not be written (a full disk, a closed pipe ...).
class OutputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The program keeps a command's output in `out` and its messages in `err`
// until the command ends, so a run that fails halfway prints nothing but its
// message. Deliver hands what both hold so far on to standard output and
// standard error at once, for a command that answers as it goes (a batch
// line, a page of candidates). Raises OutputError when standard output
// cannot be written. Streams that are no buffers of the program are flushed.
void Deliver(std::ostream& out, std::ostream& err);

// "velmora-cli COMMAND：PROBLEM；用法见 velmora-cli COMMAND --help" on err;
// returns 2.
int UsageError(std::ostream& err, std::string_view command, std::string_view problem);

// A whole number typed on the command line: decimal digits only, with a
// leading "-" for a negative number, no blanks, within [low, high]. Otherwise
// nullopt after "<field>“<text>”不是整数" or "<field>“<text>”超出范围，须在
// <low>至<high>之间" on err.
std::optional<long long> NumberArgument(std::string_view field, std::string_view text,
                                        long long low, long long high, std::ostream& err);

// The answer to one input of a batch command: writes its line(s) to `out` and
// returns nothing, or returns the message that refuses the input (writing
// nothing). A ConversionError it raises counts as such a message.
using InputAnswer =
    std::function<std::optional<std::string>(const std::string& input, std::ostream& out)>;

// Runs a command that answers each of its inputs. With the single argument
// "-" the inputs are the lines of standard input (blank ones skipped, CR LF
// taken): each is answered as soon as it is read and its answer delivered at
// once; a refused line is reported on err as "第N行：message" and the batch
// goes on; the result is 1 when any line was refused, else 0. Otherwise the
// inputs are the arguments: the first refused one ends the run with its
// message and 2. No inputs at all is a usage error naming `what`.
int AnswerEach(const Args& args, std::string_view command, std::string_view what, std::ostream& out,
               std::ostream& err, const InputAnswer& answer);

}  // namespace velmora::cli
