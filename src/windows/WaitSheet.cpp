/*
 * Builds a small fixed-size modal dialog and turns a button click or key into an answer for the
 * caller. The constructor leaves the buttons hidden, so title, message, visible buttons and
 * callbacks must be set before ShowModalWithin, which blocks until the sheet closes. pbw_Action
 * and Event_KeyDown read the window title at the moment of input to decide what an answer means,
 * so changing a title text changes behaviour.
 */
#include "windows/WaitSheet.h"

#include "app/App.h"
#include "mainwindow/mainWindow.h"
#include "platform/system/Settings.h"
#include "platform/ui/Access.h"
#include "platform/ui/KeyChar.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StaticText.h"
#include "store/globalStuff.h"
#include "store/migration.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>

namespace {

const QString kCleanupTitle = QStringLiteral("Cleanup of Unnecessary Files");

// Matches a part of the title, case-sensitively, because the symbol follows the fixed words; the
// clean-up title is compared whole and without regard to case.
bool isWarning(const QString &title)
{
    return title.contains(QStringLiteral("Old Record Warning for Symbol: "))
        || title.contains(QStringLiteral("Duplicate Warning for Symbol: "));
}

QFont sized(int pixels)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    return f;
}

} // namespace

int WaitSheet::textSizeFor(const QSize &available)
{
    // Either side being short is enough: 1920 x 880 gives 10, exactly 1200 x 900 gives 12.
    return available.width() < 1200 || available.height() < 900 ? 10 : 12;
}

WaitSheet::WaitSheet()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("WaitSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(431, 115);

    // The inner max keeps the upper bound at 0 or more, as std::clamp needs. With two screens, an
    // index of 2 becomes 1.
    const int screen = std::clamp(globalStuff::whichscreen, 0, std::max(0, plat::ScreenCount() - 1));
    m_textSize = textSizeFor(plat::ScreenAvailableRect(screen).size());

    st1 = plat::nameControl(new plat::StaticText(this), QStringLiteral("st1"), QString());
    st1->setGeometry(76, 26, 291, 70);
    st1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    st1->setWordWrap(true);
    QPalette pal = st1->palette();
    pal.setColor(QPalette::WindowText, QColor(249, 0, 42));
    st1->setPalette(pal);
    st1->setTextSize(m_textSize);

    const QRect places[3] = {{11, 82, 150, 21}, {178, 82, 150, 21}, {341, 82, 74, 21}};
    const QString captions[3] = {QStringLiteral("Merge the Records"),
                                 QStringLiteral("Create New Record"), QStringLiteral("Cancel")};
    for (int i = 0; i < 3; ++i) {
        pbw[i] = plat::nameControl(new QPushButton(captions[i], this), QStringLiteral("pbw%1").arg(i), QString());
        pbw[i]->setGeometry(places[i]);
        pbw[i]->setFont(sized(m_textSize));
        // Push buttons in a dialog are auto-default, so a focused one would otherwise take the
        // default role from button 1.
        pbw[i]->setAutoDefault(false);
        pbw[i]->hide();
        connect(pbw[i], &QPushButton::clicked, this, [this, i] { pbw_Action(i); });
    }
    pbw[1]->setDefault(true);
    Event_Open();
}

void WaitSheet::Event_Open()
{
    const QRect main = mainWindow::instance()->geometry();
    // The half pixels are dropped.
    move(main.left() + main.width() / 2 - 215, main.height() / 2 + 55);
}

void WaitSheet::ShowModalWithin(QWidget *parent)
{
    if (parent) {
        const QPoint at = pos();
        // setParent can move the window, hence the saved position; passing the flags keeps the
        // sheet a window instead of an embedded child.
        setParent(parent, windowFlags() | Qt::Sheet);
        move(at);
    }
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // With WA_DeleteOnClose set, exec() deletes the sheet before it returns, so neither this
    // method nor the caller may touch it afterwards.
    exec();
}

QString WaitSheet::oldDataFolder()
{
    return globalStuff::OldDataFolder();
}

QString WaitSheet::cleanupText()
{
    return QStringList{
        QStringLiteral("Brackwell v3.0 now uses ") + plat::DataFolder(),
        QStringLiteral("to store the database, its associated files and temporary files"),
        QStringLiteral("created to normal use.  ") + oldDataFolder()
            + QStringLiteral(" is no longer being used."),
        QStringLiteral("All the subfolders and data will be deleted. 'NB: Be Cautious'"),
        QStringLiteral(
            "Cancel this operation by pressing the Cancel pushbutton or using the <ESC>."),
    }.join(App::cr);
}

void WaitSheet::pbw_Action(int index)
{
    if (windowTitle().compare(kCleanupTitle, Qt::CaseInsensitive) == 0) {
        // Only button 1 deletes the folder; the others just close the sheet, and WaitStop stays as
        // it was.
        if (index == 1) {
            const QString folder = oldDataFolder();
            bool remains = false;
            if (!folder.isEmpty()) {
                globalStuff::CleanUpApp(folder);
                remains = QFileInfo::exists(folder);
            }
            // Left enabled while the folder is still there, so that the user
            // can try again.
            if (setCleanupEnabled)
                setCleanupEnabled(remains);
        }
    } else {
        // Buttons 0 and 1 leave this true. Cancel puts it back to false and does not call
        // setContinue, so the caller's flag keeps its value.
        globalStuff::WaitStop = true;
        if (index == 0 && setContinue)
            setContinue(true);
        else if (index == 1 && setContinue)
            setContinue(false);
        else if (index == 2)
            globalStuff::WaitStop = false;
    }
    close();
}

bool WaitSheet::Event_KeyDown(int key)
{
    const QString title = windowTitle();
    // Under any other title Esc does nothing.
    if (key == 27
        && (isWarning(title) || title.compare(kCleanupTitle, Qt::CaseInsensitive) == 0)) {
        globalStuff::WaitStop = false;
        close();
    }
    return false;
}

void WaitSheet::keyPressEvent(QKeyEvent *event)
{
    const QChar key = plat::KeyChar(event->key(), event->text());
    if (key == QChar(3) || key == QChar(13)) {
        // Return and Enter choose the default button.
        if (!pbw[1]->isHidden() && pbw[1]->isEnabled())
            pbw[1]->click();
    } else if (!key.isNull()) {
        Event_KeyDown(key.unicode());
    }
    // QDialog's own handler is bypassed, since it would dismiss the sheet on Esc whatever the
    // title.
    event->accept();
}

void WaitSheet::closeEvent(QCloseEvent *event)
{
    forgetInstance();
    QDialog::closeEvent(event);
}
