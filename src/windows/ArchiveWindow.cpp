#include "windows/ArchiveWindow.h"

#include "mainwindow/SupportRoutines.h"
#include "store/globalStuff.h"

#include <QAction>
#include <QCloseEvent>
#include <QVBoxLayout>

namespace {
// The tracked front window's number for the archive window.
constexpr int kArchiveFocus = 5;
} // namespace

ArchiveWindow::ArchiveWindow()
    : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("ArchiveWindow"));
    setWindowTitle(QStringLiteral("Brackwell Archive"));
    setAttribute(Qt::WA_QuitOnClose, false);
    auto *layout = new QVBoxLayout(this);
    TBArchive1 = new TBArchive(this);
    layout->addWidget(TBArchive1);
    layout->addStretch();
    resize(600, 400);
}

void ArchiveWindow::Event_Open()
{
    globalStuff::focuswindow = kArchiveFocus;
    globalStuff::makeHelp();
    const bool shown = globalStuff::captionSet != QStringLiteral("0");
    const std::pair<QAction *, const char *> items[] = {
        {TBArchive1->TA1, "Remove"}, {TBArchive1->TA2, "Restore && Remove"}, {TBArchive1->TA3, "Restore"},
        {TBArchive1->TA4, "Make XML File"}, {TBArchive1->TA6, "Import XML File"},
        {TBArchive1->TA7, "Create Mirror"}, {TBArchive1->TA5, "Close"}};
    for (const auto &[item, caption] : items)
        Toolbar::setCaption(item, shown ? QString::fromLatin1(caption) : QString());
}

void ArchiveWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        Event_Open();
    }
}

void ArchiveWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        globalStuff::focuswindow = kArchiveFocus;
}

void ArchiveWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    globalStuff::focuswindow = 0;
}
