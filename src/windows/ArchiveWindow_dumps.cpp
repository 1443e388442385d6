// The archive window's dump and rebuild of the archive database, and what
// the long operations of the exchange file and the mirror share: the guard
// that keeps a second operation (and a close) from running inside one, and
// the progress shown while one runs.

#include "windows/ArchiveWindow.h"

#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/db/Database.h"
#include "platform/system/Exceptions.h"
#include "platform/ui/StaticText.h"
#include "store/archivedump.h"
#include "store/RefusedFile.h"
#include "store/databases.h"
#include "store/globalStuff.h"

#include <QCloseEvent>
#include <QProgressBar>

namespace {

const QString kWorkingWithArchive = QStringLiteral("Working with Archive Database: ");

// Holds back a close asked while an operation runs (from a dialog, a box or
// the toolbar's pause), and closes the window once the operation is done.
class CloseHold : public QObject {
public:
    using QObject::QObject;
    bool asked = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        asked = true;
        event->ignore();
        return true;
    }
};

} // namespace

ArchiveWindow::OperationRun::OperationRun(ArchiveWindow &window) : m_window(window)
{
    if (window.operationBusy())
        return;
    m_started = true;
    window.m_operationRunning = true;
    m_hold = new CloseHold(&window);
    window.installEventFilter(m_hold);
}

ArchiveWindow::OperationRun::~OperationRun()
{
    if (!m_started)
        return;
    m_window.m_operationRunning = false;
    const bool closeAsked = static_cast<CloseHold *>(m_hold)->asked;
    m_window.removeEventFilter(m_hold);
    delete m_hold;
    if (closeAsked)
        m_window.close();
}

bool ArchiveWindow::operationBusy() const { return m_operationRunning || m_commandPausing || !pbA->isHidden(); }

void ArchiveWindow::placeSt2(int left, Qt::Alignment alignment, const QString &text)
{
    m_st2Design.moveLeft(left);
    placeControls();
    st2->setAlignment(alignment | Qt::AlignVCenter);
    st2->setText(text);
}

void ArchiveWindow::beginProgress(const QString &text, int maximum)
{
    plat::WaitCursor();
    // The range is set whole: an empty list's maximum of -1 must not leave
    // a minimum below 0 for the next operation.
    pbA->setRange(0, maximum);
    pbA->setValue(0);
    pbA->show();
    buttonSet(false);
    placeSt2(m_archLBDesign.left(), Qt::AlignLeft, text);
    repaint();
}

int ArchiveWindow::progressPercent(int value) const
{
    const int span = pbA->maximum() - pbA->minimum();
    return span <= 0 ? 0 : int(qint64(value - pbA->minimum()) * 100 / span);
}

void ArchiveWindow::advanceProgress(int value)
{
    const bool moves = progressPercent(value) != progressPercent(pbA->value());
    pbA->setValue(value);
    if (moves)
        pbA->repaint();
}

void ArchiveWindow::endProgress()
{
    plat::ArrowCursor();
    pbA->hide();
    buttonSet(true);
}

void ArchiveWindow::StoreArchive() { storeArchive(); }

bool ArchiveWindow::storeArchive()
{
    if (StoreIN == 1) {
        const auto notSaved = [](const plat::Exception &e) {
            plat::MsgBox(plat::MessageText(
                QStringLiteral("Information"),
                {QStringLiteral("The archive database could not be saved to \"%1\".").arg(ArchiveDump::kDumpName),
                 e.message()}));
            return false;
        };
        try {
            ArchiveDump::Write();
        } catch (const RefusedFile::FileInUse &e) {
            return notSaved(e);
        } catch (const RefusedFile::Refusal &e) {
            m_rebuildOffered = e.rebuilds();
            return notSaved(e);
        } catch (const plat::Exception &e) {
            return notSaved(e);
        }
        m_rebuildOffered = false;
        return true;
    }
    try {
        ArchiveDump::Rebuild();
        m_rebuildOffered = false;
    } catch (const plat::Exception &e) {
        plat::MsgBox(plat::MessageText(
            QStringLiteral("Information"),
            {QStringLiteral("The archive database could not be rebuilt from \"%1\".").arg(ArchiveDump::kDumpName),
             e.message()}));
        return false;
    }
    placeSt2(m_st2Design.left(), Qt::AlignHCenter, kWorkingWithArchive + globalStuff::kArchiveDbName.toUpper());
    LoadArchives();
    return true;
}

void ArchiveWindow::backToArchive()
{
    // While the archive itself is shown it may have changed since its last
    // dump: the dump takes it first, so the rebuild keeps those changes.
    if (st2->text().contains(QStringLiteral("Working with Archive Database:"))) {
        StoreIN = 1;
        if (!storeArchive())
            return;
    }
    StoreIN = 0;
    storeArchive();
}

void ArchiveWindow::afterFailedFill(bool overArchive)
{
    if (!overArchive) {
        backToArchive();
        return;
    }
    placeSt2(m_st2Design.left(), Qt::AlignHCenter, kWorkingWithArchive + globalStuff::kArchiveDbName.toUpper());
    LoadArchives();
}

QString ArchiveWindow::failureSentence(const plat::Exception &error)
{
    const auto *engine = dynamic_cast<const plat::DatabaseException *>(&error);
    if (engine && plat::db::BusyFileException::isBusy(engine->number()))
        return RefusedFile::Busy(
            globalStuff::kArchiveDbName,
            QStringLiteral("The archive and \"%1\" are kept as they were.").arg(ArchiveDump::kDumpName));
    return RefusedFile::Sentence(error);
}
