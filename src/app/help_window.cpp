#include "app/help_window.h"

#include <QPushButton>
#include <QStringList>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace velmora::app {

QString ManualHtml(std::string_view manual) {
    QString html;
    bool inList = false;
    const QStringList lines =
        QString::fromUtf8(manual.data(), static_cast<qsizetype>(manual.size())).split('\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const bool item = line.startsWith(QLatin1String("- "));
        if (inList && !item) {
            html += QLatin1String("</ul>");
            inList = false;
        }
        if (line.isEmpty()) continue;
        if (line.startsWith(QLatin1String("# "))) {
            html += QLatin1String("<h3>") + line.mid(2).toHtmlEscaped() + QLatin1String("</h3>");
        } else if (item) {
            if (!inList) html += QLatin1String("<ul>");
            inList = true;
            html += QLatin1String("<li>") + line.mid(2).toHtmlEscaped() + QLatin1String("</li>");
        } else {
            html += QLatin1String("<p>") + line.toHtmlEscaped() + QLatin1String("</p>");
        }
    }
    if (inList) html += QLatin1String("</ul>");
    return html;
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Velmora 使用说明"));
    resize(560, 520);
    auto* layout = new QVBoxLayout(this);
    manualView_ = new QTextBrowser(this);
    manualView_->setObjectName(QStringLiteral("manualView"));
    manualView_->setOpenLinks(false);
    manualView_->setHtml(ManualHtml(ManualText()));
    layout->addWidget(manualView_);
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("closeHelpButton"));
    closeButton->setProperty("primary", true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
}

}  // namespace velmora::app
