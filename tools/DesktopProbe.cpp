// desktop_probe: opens the game's windows for the scripts that take
// pictures and measure figures. Not part of the game.
//
//   desktop_probe shots DIR SUFFIX   start-panel-SUFFIX.png, main-screen-SUFFIX.png,
//                                    chart-SUFFIX.png, mailing-list-SUFFIX.png
//   desktop_probe startup T0_NS      the start panel painted: ms since T0_NS
//                                    (CLOCK_REALTIME, the launcher's `date +%s%N`)
//   desktop_probe idle SECONDS       the main screen open SECONDS: CPU and memory
//   desktop_probe hold SECONDS       the main screen open SECONDS, for a real screenshot
//   desktop_probe scene NAME SECONDS a scene held SECONDS for a real screenshot: panel,
//                                    main, menu (the Career menu open), retire (its
//                                    question open), ended (a bankrupt career shown
//                                    again), mailfail (a send that cannot connect)
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "game/Game.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ScreenWindow.h"
#include "mail/MailForms.h"
#include "records/ChartScreen.h"
#include "sheet/PlayerSheet.h"

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long rssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

long long realtimeNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Notices the first paint of a window.
class FirstPaint : public QObject {
public:
    std::function<void()> then;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && then) {
            auto f = std::move(then);
            then = nullptr;
            QTimer::singleShot(0, f);
        }
        return QObject::eventFilter(o, e);
    }
};

// BEGIN; `whileOpen` runs once the main screen's modal wait has begun and
// must close it (the close control only hides it) when done.
void begin(wt::DesktopHost& host, std::function<void(QWidget*)> whileOpen)
{
    QTimer::singleShot(0, [whileOpen] { whileOpen(QApplication::activeModalWidget()); });
    host.startPanel()->findChild<QPushButton*>("UserControl1.Command4")->click();
}

// Answers every box as it comes (No to a question) until told to stop.
void answerBoxes(QTimer& person)
{
    QObject::connect(&person, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QAbstractButton* no = box->button(QMessageBox::No);
            (no ? no : box->button(QMessageBox::Ok))->click();
        }
    });
    person.start(30);
}

// Sets up one scene over the open main screen `w`.
void scene(wt::DesktopHost& host, const std::string& name, QWidget* w, QTimer& person)
{
    if (name == "menu") {
        if (auto* bar = w->findChild<QMenuBar*>("Form1.menuBar"))
            bar->actions().front()->menu()->popup(
                bar->mapToGlobal(bar->actionGeometry(bar->actions().front()).bottomLeft()));
    } else if (name == "retire") {
        QTimer::singleShot(0, [&host] { host.click(wt::MainScreen::kRetire); });
    } else if (name == "ended") {
        answerBoxes(person);
        host.game().sheet().matches = "37";
        host.setText(wt::Control{wt::FormId::MainScreen, "money"}, "0");
    } else if (name == "mailfail") {
        QTimer::singleShot(0, [&host] {
            QTimer::singleShot(100, [&host] {
                QWidget* form = host.window(wt::FormId::MailingList);
                if (auto* server = form->findChild<QLineEdit*>("Form3.Text6"))
                    server->setText("127.0.0.1:9");
                host.setText(wt::Control{wt::FormId::MailingList, "Text6"}, "127.0.0.1:9");
                host.click(wt::MailingListForm::kSend);
            });
            host.click(wt::MainScreen::kInternet);
        });
    }
}

int usage()
{
    std::fprintf(
        stderr,
        "usage: desktop_probe shots DIR SUFFIX | startup T0_NS | idle SECONDS | hold SECONDS |\n"
        "       scene NAME SECONDS\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const long long started = realtimeNs();
    if (argc < 3) return usage();
    const std::string mode = argv[1];
    QApplication app(argc, argv);
    QApplication::setApplicationName("Willowtide");
    wt::DesktopHost host;
    host.game().chance().seed(3);  // a player whose first figures need no clamping
    wt::ScreenWindow* panel = host.startPanel();
    int status = 0;
    // Everything the timers' lambdas use lives until app.exec() returns.
    const QString dir = QString::fromLocal8Bit(argv[2]);
    const QString suffix = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("1x");
    const long long t0 = std::atoll(argv[2]);
    const int seconds = std::atoi(argv[2]);
    FirstPaint watch;
    QTimer person;

    if (mode == "shots") {
        QDir().mkpath(dir);
        panel->show();
        QTimer::singleShot(50, [&] {
            if (!panel->grab().save(dir + "/start-panel-" + suffix + ".png")) status = 1;
            begin(host, [&](QWidget* w) {
                QTimer::singleShot(100, [&, w] {
                    if (!w || !w->grab().save(dir + "/main-screen-" + suffix + ".png")) status = 1;
                    // The chart drawn for ten scores, then the mailing-list form.
                    const char* scores[] = {"12",  "45", "0",  "101", "67",
                                            "181", "9",  "33", "150", "88"};
                    for (int k = 1; k <= 10; ++k) host.game().sheet().chart(k) = scores[k - 1];
                    host.game().sheet().average = "58";
                    auto grabFront = [&](const QString& name, wt::FormId form,
                                         std::optional<wt::Control> press) {
                        QTimer::singleShot(100, [&, name, form, press] {
                            if (press) host.click(*press);
                            QWidget* front = QApplication::activeModalWidget();
                            if (!front ||
                                !front->grab().save(dir + "/" + name + "-" + suffix + ".png"))
                                status = 1;
                            host.closeForm(form);
                        });
                    };
                    grabFront("chart", wt::FormId::Chart, wt::ChartScreen::kUpdate);
                    host.game().showModal(wt::FormId::Chart);
                    grabFront("mailing-list", wt::FormId::MailingList, std::nullopt);
                    host.click(wt::MainScreen::kInternet);
                    if (w) w->close();
                });
            });
            app.quit();
        });
    } else if (mode == "startup") {
        watch.then = [&] {
            const long long now = realtimeNs();
            std::printf("startup_ms=%.1f\nin_process_ms=%.1f\n", (now - t0) / 1e6,
                        (now - started) / 1e6);
            app.quit();
        };
        panel->installEventFilter(&watch);
        panel->show();
    } else if (mode == "idle" || mode == "hold") {
        panel->show();
        QTimer::singleShot(50, [&] {
            begin(host, [&](QWidget* w) {
                const double cpu0 = cpuSeconds();
                QElapsedTimer wall;
                wall.start();
                QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, [&, w, cpu0, wall] {
                    const double cpu = cpuSeconds() - cpu0;
                    const double secs = wall.elapsed() / 1000.0;
                    if (mode == "idle")
                        std::printf("idle_seconds=%.1f\nidle_cpu_percent=%.2f\nrss_kib=%ld\n", secs,
                                    100.0 * cpu / secs, rssKiB());
                    if (w) w->close();
                });
            });
            app.quit();
        });
    } else if (mode == "scene") {
        if (argc < 4) return usage();
        const std::string name = argv[2];
        const int hold = std::atoi(argv[3]);
        panel->show();
        QTimer::singleShot(hold * 1000, [&] { app.exit(0); });
        if (name != "panel")
            QTimer::singleShot(300, [&] {
                begin(host, [&](QWidget* w) { scene(host, name, w, person); });
                // An ended career hides the main screen: BEGIN shows it again.
                if (name == "ended") {
                    QTimer::singleShot(300, [&] {
                        person.stop();
                        QTimer::singleShot(0, [&] {
                            if (QWidget* main = QApplication::activeModalWidget())
                                QTimer::singleShot(hold * 1000, main, &QWidget::close);
                        });
                        host.click(wt::StartPanel::kBegin);
                    });
                }
            });
    } else {
        return usage();
    }
    app.exec();
    std::fflush(stdout);
    return status;
}
