#pragma once
// How velmora-cli writes: output and messages go straight to the file
// descriptors, so a failed write is seen at once and reported.

#include <string>
#include <string_view>

namespace velmora::cli {

// The text with every control character except LF and TAB shown as its
// control picture (ESC as ␛, DEL as ␡; U+0080..U+009F as U+FFFD), so input
// echoed in a message can never drive the terminal.
std::string VisibleText(std::string_view text);

// Writes messages to standard error (control characters made visible).
void WriteMessages(std::string_view text);

// Writes to standard output; raises OutputError "无法写入标准输出：<reason>".
void WriteOutput(std::string_view text);

}  // namespace velmora::cli

namespace velmora::cli {

// The whole of velmora-cli: runs the command named by argv[1] and returns the
// exit code (main calls it; so does the fuzzing harness).
int Main(int argc, char** argv);

}  // namespace velmora::cli
