#include "windows/SampleWindow.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "platform/net/Http.h"
#include "platform/ui/Access.h"
#include "platform/system/Settings.h"
#include "platform/system/Timer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Fitting.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/StaticText.h"
#include "quotes/QuoteUrls.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QNetworkReply>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QUrl>

SampleWindow::SampleWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("SampleWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    // Untitled: a screen reader names the offer as its banner does.
    setAccessibleName(QStringLiteral("Sample Portfolio"));
    setFixedSize(kWidth, kHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xEE));
    setPalette(pal);
    setAutoFillBackground(true);
    // In front of the main window, which takes no input while the offer is
    // open; shown without waiting, so the main window's opening goes on.
    setWindowModality(Qt::ApplicationModal);
    makeControls();
}

void SampleWindow::makeControls()
{
    Sampletxt[1] = new plat::StaticText(this);
    Sampletxt[1]->setObjectName(QStringLiteral("Sampletxt1"));
    Sampletxt[1]->setGeometry(0, 45, 344, 70);
    Sampletxt[1]->setAlignment(Qt::AlignCenter);
    Sampletxt[1]->setWordWrap(true);
    Sampletxt_Open(1);

    const QString captions[] = {QStringLiteral("Continue"), QStringLiteral("Yes, Load the sample Database")};
    const QRect places[] = {QRect(20, 118, 80, 20), QRect(112, 118, 218, 20)};
    for (int i = 0; i < 2; ++i) {
        samplPB[i] =
            plat::nameControl(new QPushButton(captions[i], this), QStringLiteral("samplPB%1").arg(i), QString());
        samplPB[i]->setGeometry(places[i]);
        samplPB[i]->setAutoDefault(false);
        samplPB[i]->setDefault(false);
        connect(samplPB[i], &QPushButton::clicked, this, [this, i] { samplPB_Action(i); });
    }

    Socket1 = new plat::net::HttpRequest(this);
    Socket1->setObjectName(QStringLiteral("Socket1"));
    connect(Socket1, &plat::net::HttpRequest::requestSent, this, &SampleWindow::Socket1_Connected);
    connect(Socket1, &plat::net::HttpRequest::bytesReceived, this, &SampleWindow::Socket1_ReceiveProgress);
    connect(Socket1, &plat::net::HttpRequest::finished, this,
            [this](int httpStatus, const QByteArray &body) { onDownloaded(httpStatus, body); });
    connect(Socket1, &plat::net::HttpRequest::failed, this,
            [this](int code, const QString &) { Socket1_Error(code); });

    samplewhl = plat::nameControl(new plat::ProgressWheel(this), QStringLiteral("samplewhl"),
                                  QStringLiteral("Download progress"));
    samplewhl->setGeometry(7, 152, 16, 16);
    samplewhl->hide();

    Sampletxt[2] = new plat::StaticText(this);
    Sampletxt[2]->setObjectName(QStringLiteral("Sampletxt2"));
    Sampletxt[2]->setGeometry(28, 154, 309, 13);
    Sampletxt[2]->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Sampletxt[2]->setTextFont(QStringLiteral("Helvetica"));
    Sampletxt[2]->setTextSize(11);
    Sampletxt[2]->setTextColor(QColor(0xCC, 0x02, 0x07));
    Sampletxt_Open(2);
    // Like the wheel, it lies below the offer until the window grows.
    Sampletxt[2]->hide();

    Canvas1 = new plat::Canvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(20, 10, 306, 32);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->Paint = [](plat::Graphics &g) {
        if (const QImage *banner = Pictures::sample())
            plat::DrawPictureIn(g, *banner, QRect(0, 0, g.Width(), g.Height()));
    };
}

QString SampleWindow::sampleFile()
{
    return plat::DataFile(QStringLiteral("samples.xml"));
}

void SampleWindow::Sampletxt_Open(int index)
{
    if (index != 1)
        return;
    Sampletxt[1]->setText(QStringLiteral("This is a new installation of Brackwell.") + App::cr
                          + QStringLiteral("A sample database can be downloaded from") + App::cr
                          + QStringLiteral("Dunmorrow") + App::cr + QStringLiteral("using your internet connection."));
}

void SampleWindow::samplPB_Action(int index)
{
    if (index == 0) {
        dumpfile = true;
        Socket1->abort();
        close();
        return;
    }
    samplPB[1]->setEnabled(false);
    samplPB[0]->setText(QStringLiteral("Cancel"));
    // The growth is animated; Cancel or the close box may end the window
    // meanwhile, and then no download starts.
    QPointer<SampleWindow> self(this);
    SmoothResize(this, width(), height() + kGrowth, 0);
    if (!self || m_closed)
        return;
    // The sample may take long on a slow line, but not with nothing coming,
    // nor without end when a byte comes now and then.
    Socket1->setLimits({plat::net::cap::Sample, plat::Timer::scaled(kDeadlineSeconds * 1000),
                        plat::Timer::scaled(kStallSeconds * 1000)});
    const bool started = Socket1->get(QUrl(quotes::urls::sampleDatabase()));
    samplewhl->show();
    Sampletxt[2]->show();
    Sampletxt[2]->setText(QStringLiteral("connecting to Dunmorrow......"));
    if (!started)
        Socket1_Error(QNetworkReply::ProtocolUnknownError);
}

void SampleWindow::Socket1_Connected()
{
    Sampletxt[2]->setText(QStringLiteral("Retreiving the sample database....."));
}

void SampleWindow::Socket1_ReceiveProgress(qint64 received, qint64 total)
{
    QString line = QStringLiteral("Retreiving the sample database.....") + QString::number(received);
    if (total >= 0)
        line += QStringLiteral(" of ") + QString::number(total);
    Sampletxt[2]->setText(line);
}

void SampleWindow::onDownloaded(int httpStatus, const QByteArray &body)
{
    // An error page (the sample missing, the host failing) is not the
    // sample: the transfer failed, with the status as its code.
    if (httpStatus >= 400) {
        Socket1_Error(httpStatus);
        return;
    }
    // The file appears only whole; one that cannot be written is missing,
    // which the import reports as a file it cannot read.
    QSaveFile file(sampleFile());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(body);
        file.commit();
    }
    Socket1_DownloadComplete();
}

void SampleWindow::Socket1_Error(int code)
{
    plat::MsgBox(plat::MessageText(QStringLiteral("Communications Error"),
                                   {QStringLiteral("There has been a communications/download error..."),
                                    QStringLiteral("Error Code: ") + QString::number(code), QString(),
                                    QStringLiteral("The sample database will not be used.")}));
    close();
}

void SampleWindow::Event_Close()
{
    m_closed = true;
    Socket1->abort();
}

void SampleWindow::closeEvent(QCloseEvent *event)
{
    Event_Close();
    forgetInstance();
    QDialog::closeEvent(event);
}

void SampleWindow::keyPressEvent(QKeyEvent *event)
{
    // The window has no cancel button: Esc does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
