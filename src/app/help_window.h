#pragma once
// The help window (使用说明): the short manual, opened by F1 or the 帮助
// entry of the title strip. Its text is docs/manual.txt, built into the
// program; the same file is the source of the Chinese manual page.

#include <QDialog>
#include <QString>
#include <string_view>

class QTextBrowser;

namespace velmora::app {

// docs/manual.txt as built into the program (UTF-8).
std::string_view ManualText();

// The manual as HTML: "# " lines become headings, "- " lines list items,
// other lines paragraphs; the text is escaped.
QString ManualHtml(std::string_view manual);

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent);

  private:
    QTextBrowser* manualView_;
};

}  // namespace velmora::app
