/*
 * Lays five flat click buttons over a full-page picture and opens a side window for each one
 * through a factory set from outside. The picture is loaded lazily in showEvent. OpenTool first
 * deletes the tool's previous dialog, then builds a new one with the top-level window as parent
 * and blocks in exec until it closes.
 */
#include "tools/tools_page.h"

#include <QDialog>
#include <QLabel>
#include <QToolButton>

#include "common/handler_guard.h"
#include "common/jpeg_loader.h"

namespace velmora::tools {

namespace {

// x positions of the click areas, in the same order as the Tool enum; all of them share top 108
// and size 71.
constexpr int kToolLefts[ToolsPage::kTools] = {188, 273, 359, 444, 529};
constexpr const char* kToolButtonNames[ToolsPage::kTools] = {
    "phoneNumberButton", "qqNumberButton", "anyNumberButton", "nicknameButton", "calendarButton"};
// Both tables are sized by kTools, and this keeps Calendar as the last enum value, so every loop
// index is a valid Tool.
static_assert(ToolsPage::Calendar == ToolsPage::kTools - 1);
constexpr int kToolTop = 108;
constexpr int kToolSize = 71;

}  // namespace

ToolsPage::ToolsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("toolsPage"));
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setGeometry(0, 0, 788, 457);

    for (int tool = 0; tool < kTools; ++tool) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(kToolButtonNames[tool]));
        button->setProperty("clickArea", true);
        button->setCursor(Qt::PointingHandCursor);
        button->setGeometry(kToolLefts[tool], kToolTop, kToolSize, kToolSize);
        // tool is captured by value, so each button opens its own tool.
        connect(button, &QToolButton::clicked, this,
                ui::Guarded([this, tool] { OpenTool(static_cast<Tool>(tool)); }));
        buttons_[tool] = button;
    }
}

// A null pixmap marks the picture as not loaded yet, so a successful load happens once and a
// failed one is tried again on the next show.
void ToolsPage::showEvent(QShowEvent* event) {
    // The page starts hidden behind the naming page: its picture is decoded
    // when it is first shown, not while the program starts.
    if (picture_->pixmap().isNull())
        picture_->setPixmap(QPixmap::fromImage(ui::LoadAsset(QStringLiteral("tools_page.jpg"))));
    QWidget::showEvent(event);
}

void ToolsPage::SetWindowFactory(Tool tool, WindowFactory factory) {
    // at() throws std::out_of_range for a value outside the five tools.
    factories_.at(tool) = std::move(factory);
}

void ToolsPage::OpenTool(Tool tool) {
    if (!factories_.at(tool)) return;
    delete windows_[tool];  // QPointer: already null when the window deleted itself
    // The dialog is parented to the top-level window rather than to this page.
    QDialog* window = factories_[tool](this->window());
    windows_[tool] = window;
    window->setWindowModality(Qt::ApplicationModal);
    // exec blocks until the dialog closes. The dialog stays referenced in windows_ until the next
    // OpenTool for the same tool deletes it.
    window->exec();
}

}  // namespace velmora::tools
