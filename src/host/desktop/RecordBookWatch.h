#pragma once
// The record book's write sleeps while nothing in the game changes, so an
// open book does not wake the program 200 times a second. What the game
// cannot see by itself, the file changed or deleted from outside, reaches it
// here: a watch on the book's file and folder delivers a tick of the write
// at once, and a slow check once a second covers what a watch cannot report
// (a write that failed on a full disk, a watch the system refused).
#include <QFileSystemWatcher>
#include <QTimer>

namespace wt {

class App;
class Front;

class RecordBookWatch {
public:
    explicit RecordBookWatch(App& app);

private:
    void poke();
    void watch();

    App& app_;
    Front& front_;
    QFileSystemWatcher watcher_;
    QTimer fallback_;
    QString watched_;
};

}  // namespace wt
