#pragma once
// Career, Outlook…: a window of its own beside the main screen. The player
// picks how the career is played on; the continuations run on threads of
// their own while this window shows how far they have come (the main
// screen and this window stay live, and Cancel stops them), then the
// game's tables and fan chart. It holds a copy of the career, never the
// career itself.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "app/CareerCopy.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;

namespace wt {

class Outlook;
class PlotView;

class OutlookWindow : public QDialog {
    Q_OBJECT
public:
    // `continuations` as the outlook's default unless a test asks for fewer.
    explicit OutlookWindow(CareerCopy copy, QWidget* parent = nullptr,
                           std::uint64_t continuations = 10'000);
    ~OutlookWindow() override;

    // Starts the continuations with the strategy picked (the Look ahead
    // button's press); a running outlook is cancelled first.
    void start();
    void cancel();
    bool running() const { return outlook_ != nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void poll();
    void finish();
    void stopThreads();

    CareerCopy copy_;
    std::uint64_t continuations_;
    std::unique_ptr<Outlook> outlook_;
    std::vector<std::thread> threads_;
    QComboBox* strategy_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* learnt_ = nullptr;
    PlotView* fan_ = nullptr;
    QTabWidget* tables_ = nullptr;
    QTimer* poll_ = nullptr;
};

}  // namespace wt
