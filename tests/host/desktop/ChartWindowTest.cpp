// The charts window on the desktop: NEXT MATCH tells the innings in a box,
// the tenth played day opens the chart, UPDATE draws it where the game says
// and EXIT lets the day go on.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "game/Game.h"
#include "host/desktop/ChartWindow.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/Look.h"

namespace wt {

class ChartWindowTest : public QObject {
    Q_OBJECT
private slots:
    void tenDaysOpenTheChartAndUpdateDrawsIt();
};

void ChartWindowTest::tenDaysOpenTheChartAndUpdateDrawsIt()
{
    DesktopHost host;
    Game& game = host.game();
    game.chance().seed(11);

    QStringList boxes;
    int presses = 0;
    bool chartDone = false;
    bool timedOut = false;
    QImage shot;
    QString chartLabel11;
    bool chartLabelPlain = false;
    QPointF barTop, barBase, averageAt;
    QSize chartSize;
    int chartDpi = 0;
    QStringList overlaps;

    // Answers every box (No where a question asks) and works the chart when
    // it is in front. It only clicks: whatever waits, waits in the click.
    QTimer person;
    person.setInterval(5);
    QObject::connect(&person, &QTimer::timeout, [&] {
        QWidget* front = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(front)) {
            boxes << box->windowTitle() + "|" + box->text();
            QAbstractButton* no = box->button(QMessageBox::No);
            (no ? no : box->button(QMessageBox::Ok))->click();
        } else if (auto* chart = qobject_cast<ChartWindow*>(front); chart && !chartDone) {
            chartDone = true;
            chartLabel11 = chart->findChild<QLabel*>("Form4.Label11")->text();
            chartLabelPlain =
                chart->findChild<QLabel*>("Form4.Label11")->textFormat() == Qt::PlainText;
            chart->findChild<QPushButton*>("Form4.Command1")->click();  // UPDATE
            shot = chart->grab().toImage();
            shot.save(qEnvironmentVariable("WT_SHOT_DIR", ".") + "/chart.png");
            chartSize = chart->size();
            chartDpi = chart->logicalDpiX();
            // No text runs into a command, at any scale.
            for (QLabel* label : chart->findChildren<QLabel*>())
                for (QPushButton* button : chart->findChildren<QPushButton*>())
                    if (label->isVisible() && label->geometry().intersects(button->geometry()))
                        overlaps << label->text() + " / " + button->text();
            const ChartScreen& c = host.app().chart();
            barTop = chart->toPixels({c.bar(1).to.x, c.bar(1).to.y + 150});
            barBase = chart->toPixels({c.bar(1).from.x, c.bar(1).from.y});
            averageAt = chart->toPixels({1200, c.averageLine().to.y});
            chart->findChild<QPushButton*>("Form4.Command4")->click();  // EXIT
        }
    });
    person.start();

    // The days, one press after another, each from the main screen's wait.
    std::function<void()> nextDay = [&] {
        if (presses == 0) {
            PlayerSheet& s = game.sheet();
            s.namess = "<b>D.Esktop</b>";
            s.skill = "2000";    // scores of up to 200
            s.fitness = "5000";  // ten days cannot wear him out
            s.money = "5000";
        }
        if (presses < 10 && !timedOut) {
            ++presses;
            host.click(MainScreen::kNextMatch);
            QTimer::singleShot(0, nextDay);
        } else {
            host.closeForm(FormId::MainScreen);
        }
    };
    QTimer::singleShot(0, nextDay);
    // The rescue: whatever is left open goes, and the test fails below.
    QTimer::singleShot(60000, [&] {
        timedOut = true;
        if (game.shown(FormId::Chart)) host.closeForm(FormId::Chart);
    });

    host.startPanel()->show();
    host.click(StartPanel::kBegin);  // BEGIN: returns when the main screen goes
    person.stop();

    QVERIFY(!timedOut);
    QCOMPARE(presses, 10);
    QVERIFY(!boxes.isEmpty());
    QVERIFY2(boxes.first().startsWith("Willowtide|<b>D.Esktop</b> scored "),
             qPrintable(boxes.first()));
    QVERIFY2(boxes.first().endsWith(" in this match"), qPrintable(boxes.first()));
    // One line a played day (the innings), beside the event lines of injuries.
    const auto& lines = game.sheet().history();
    QCOMPARE(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find(" scored ") != std::string::npos; }),
        10);

    QVERIFY(chartDone);
    QCOMPARE(chartLabel11, QString("<b>D.Esktop</b>"));
    QVERIFY(chartLabelPlain);                                // shown as typed, not as markup
    QCOMPARE(game.sheet().chart1.text(), std::string("0"));  // EXIT emptied the strip
    QCOMPARE(game.sheet().graph.text(), std::string("0"));

    // The window is the chart's size at the screen's logical DPI, whatever
    // the scale factor (QT_SCALE_FACTOR=2 runs this test a second time).
    QCOMPARE(chartSize.width(), qRound(ChartScreen::kSize.x * chartDpi / 1440.0));
    QCOMPARE(chartSize.height(), qRound(ChartScreen::kSize.y * chartDpi / 1440.0));
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(", ")));

    // The picture: bar 1 red from its base up to its band, the average line
    // black between the bars. The grab has the device's pixels.
    QVERIFY(!shot.isNull());
    const double dpr = shot.devicePixelRatio();
    barTop *= dpr;
    barBase *= dpr;
    averageAt *= dpr;
    QCOMPARE(QColor(shot.pixel(barTop.toPoint())), QColor(Qt::red));
    QCOMPARE(QColor(shot.pixel(barBase.toPoint())), QColor(Qt::red));
    QCOMPARE(QColor(shot.pixel(averageAt.toPoint())), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(5, 5)), look::kYellow);  // the game's yellow
}

}  // namespace wt

QTEST_MAIN(wt::ChartWindowTest)
#include "ChartWindowTest.moc"
