#pragma once
// The first-run window that offers the sample portfolio: an untitled box in
// front of the main window with a banner, a welcome text, "Continue" and
// "Yes, Load the sample Database". Yes grows the window to show a wheel and
// a status line and downloads the sample over HTTP; the finished download is
// imported into the main database. Any way out closes the window for good.

#include "platform/ui/SingleWindow.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

class QPushButton;
namespace plat {
class Canvas;
class ProgressWheel;
class StaticText;
namespace net {
class HttpRequest;
}
} // namespace plat

class SampleWindow : public QDialog, public plat::SingleWindow<SampleWindow> {
    Q_OBJECT
    friend class plat::SingleWindow<SampleWindow>;

public:
    // The design size; Yes adds kGrowth to the height.
    static constexpr int kWidth = 344;
    static constexpr int kHeight = 152;
    static constexpr int kGrowth = 25;
    // The download ends with its error box after this long without a byte,
    // and after this long in all, however the bytes come.
    static constexpr int kStallSeconds = 30;
    static constexpr int kDeadlineSeconds = 10 * 60;

    // Set by Continue/Cancel: a download that still completes is discarded.
    bool dumpfile = false;

    // Elements 1 (the message) and 2 (the status line); 0 is unused.
    std::array<plat::StaticText *, 3> Sampletxt{};
    // 0 "Continue"/"Cancel", 1 "Yes, Load the sample Database".
    std::array<QPushButton *, 2> samplPB{};
    plat::net::HttpRequest *Socket1 = nullptr;
    plat::ProgressWheel *samplewhl = nullptr;
    plat::Canvas *Canvas1 = nullptr;

    // Handlers.
    void Sampletxt_Open(int index);
    void samplPB_Action(int index);
    void Socket1_Connected();
    // The whole sample has arrived and is in the data folder's file (or
    // could not be written there): discard or import it, then close.
    void Socket1_DownloadComplete();
    void Socket1_Error(int code);
    // total is -1 when the server announced no length.
    void Socket1_ReceiveProgress(qint64 received, qint64 total);
    void Event_Close();

    // Resizes the content of w to newWidth x newHeight keeping the corner or
    // edge midpoint `anchor` (0 top-left, 1 top-right, 2 bottom-left,
    // 3 bottom-right, 4 top, 5 left, 6 bottom, 7 right midpoint) in place;
    // any other anchor keeps the content's origin. The change is animated;
    // the window ends with exactly the computed geometry.
    static void SmoothResize(QWidget *w, int newWidth, int newHeight, int anchor);

    // The geometry SmoothResize moves to: the frame and the content origin.
    struct Placement {
        QRect frame;
        QPoint origin;
    };
    static Placement ResizedPlacement(const QRect &frame, const QPoint &origin, const QSize &current,
                                      const QSize &target, int anchor);

    // The file the download lands in.
    static QString sampleFile();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    SampleWindow();
    void makeControls();
    void onDownloaded(int httpStatus, const QByteArray &body);
    bool m_closed = false;
};
