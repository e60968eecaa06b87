// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

// Opens the file dialog on a folder of 10,000 files (pictures among documents and others) and
// selects the last picture, a 24-megapixel JPEG, as a user does; prints each run's time to the
// file list's first paint (target under 300 ms) and from the click to the painted preview
// (target under 100 ms), and the median of the runs. Runs offscreen unless a display is named.
// Beside each wall-clock time it prints the processor time the user-interface thread spent in
// that step, which other programs on a busy machine do not inflate. The folder is built once and
// kept in the build folder.
#include "control/QtFormPresenter.h"
#include "filedialog/FileDialogThreadState.h"
#include "filedialog/VorlanPhotoTabStrip.h"
#include "platform/PlatformServices.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace CorvaneVorlan;

namespace {

constexpr int FileCount = 10'000;
constexpr int PictureEvery = 10; // one file in ten is a small picture
const QString LastPicture = QStringLiteral("zz_last_picture.jpg");

// The folder, built when missing: 8,999 small files of other kinds, 1,000 small pictures and,
// last by name, a 6000 x 4000 photograph-like JPEG.
QString benchFolder() {
    const QString folder = QStringLiteral(CV_BENCH_CACHE_DIR "/filedialog-10000");
    const QString done = folder + "/.complete";
    if (QFile::exists(done))
        return folder;
    QDir().mkpath(folder);
    std::printf("building %s ...\n", qPrintable(folder));
    QImage small(32, 24, QImage::Format_RGB32);
    small.fill(Qt::darkYellow);
    const char* others[] = {"txt", "pdf", "doc", "xml", "mp3", "htm", "csv", "bin", "dat"};
    for (int i = 0; i < FileCount - 1; ++i) {
        const QString stem = QStringLiteral("file%1").arg(i, 5, 10, QLatin1Char('0'));
        if (i % PictureEvery == 0) {
            small.save(QStringLiteral("%1/%2.%3").arg(folder, stem, i % 20 ? "png" : "jpg"));
        } else {
            QFile file(QStringLiteral("%1/%2.%3").arg(folder, stem, others[i % 9]));
            file.open(QIODevice::WriteOnly);
            file.write("some content\n");
        }
    }
    QImage photo(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 6000, 4000);
    sky.setColorAt(0, QColor(30, 90, 160));
    sky.setColorAt(1, QColor(230, 190, 120));
    painter.fillRect(photo.rect(), sky);
    for (int i = 0; i < 400; ++i)
        painter.fillRect((i * 733) % 6000, (i * 389) % 4000, 150, 90,
                         QColor((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
    painter.end();
    // Grain all over, as a camera's sensor gives it: without it the file would be a fraction of
    // a real photograph's size and decode faster than one.
    quint32 seed = 12345;
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 27) - 16;
            const QRgb p = line[x];
            line[x] =
                qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                     std::clamp(qBlue(p) + grain, 0, 255));
        }
    }
    photo.save(folder + '/' + LastPicture, "JPG", 90);
    QFile(done).open(QIODevice::WriteOnly);
    return folder;
}

struct Run {
    double firstPaintMs = -1;
    double firstPaintCpuMs = -1;
    double previewMs = -1;
    double previewCpuMs = -1;
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Watches for the paints that end each step, and plays the user once the list has painted.
class Stopwatch : public QObject {
public:
    Run run;
    QElapsedTimer clock;
    double cpuAtStart = 0;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* parent = widget ? widget->parentWidget() : nullptr;
        if (run.firstPaintMs < 0 && parent && parent->objectName() == "flbPhoto") {
            run.firstPaintMs = clock.nsecsElapsed() / 1e6;
            run.firstPaintCpuMs = threadCpuMs() - cpuAtStart;
            QTimer::singleShot(0, this, [this, parent] { clickLastPicture(parent); });
        } else if (clicked_ && run.previewMs < 0 && widget->objectName() == "ImgChosenPhoto") {
            run.previewMs = (clock.nsecsElapsed() - clickedAt_) / 1e6;
            run.previewCpuMs = threadCpuMs() - cpuAtClick_;
            QTimer::singleShot(0, widget->window(), [w = widget->window()] { w->close(); });
        }
        return false;
    }

private:
    void clickLastPicture(QWidget* list) {
        auto* view = static_cast<QListView*>(list);
        const QModelIndex last = view->model()
                                     ->match(view->model()->index(0, 0), Qt::DisplayRole,
                                             LastPicture, 1, Qt::MatchExactly)
                                     .value(0);
        clickedAt_ = clock.nsecsElapsed();
        cpuAtClick_ = threadCpuMs();
        clicked_ = true;
        view->setCurrentIndex(last);
    }

    bool clicked_ = false;
    qint64 clickedAt_ = 0;
    double cpuAtClick_ = 0;
};

Run openAndSelect(const QString& folder) {
    FileDialogThreadState::forThread().reset();
    Stopwatch watch;
    qApp->installEventFilter(&watch);
    watch.clock.start();
    watch.cpuAtStart = threadCpuMs();
    QVariant initDir = folder;
    bool verify = true;
    FileDialogThreadState::forThread().SupplyFileName("Choose a picture", initDir, 0, verify, {},
                                                      0);
    qApp->removeEventFilter(&watch);
    return watch.run;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = benchFolder();
    PlatformServices services;
    services.forms = std::make_shared<QtFormPresenter>();
    PlatformServices::install(services);

    constexpr int Runs = 7;
    QList<double> figures[4];
    std::printf("%-6s %28s %32s\n", "run", "first paint ms (cpu ms)",
                "preview of 24 MP ms (cpu ms)");
    for (int i = 0; i < Runs; ++i) {
        const Run run = openAndSelect(folder);
        std::printf("%-6d %18.1f (%7.1f) %22.1f (%7.1f)\n", i + 1, run.firstPaintMs,
                    run.firstPaintCpuMs, run.previewMs, run.previewCpuMs);
        figures[0] << run.firstPaintMs;
        figures[1] << run.firstPaintCpuMs;
        figures[2] << run.previewMs;
        figures[3] << run.previewCpuMs;
    }
    std::printf("median %18.1f (%7.1f) %22.1f (%7.1f)   targets: under 300 and under 100\n",
                median(figures[0]), median(figures[1]), median(figures[2]), median(figures[3]));
    return 0;
}
