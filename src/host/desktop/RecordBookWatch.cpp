#include "host/desktop/RecordBookWatch.h"

#include <QFileInfo>

#include "records/RecordsScreen.h"
#include "screens/Game.h"

namespace wt {

RecordBookWatch::RecordBookWatch(Game& game) : game_(game)
{
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { poke(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { poke(); });
    QObject::connect(&fallback_, &QTimer::timeout, [this] { poke(); });
    fallback_.start(1000);
    watch();
}

void RecordBookWatch::poke()
{
    watch();
    // Without a records screen there is no write to wake.
    if (game_.created(FormId::Form2)) game_.tick(TimerId::RecordsTimer1);
}

void RecordBookWatch::watch()
{
    const QString file = QString::fromStdString(game_.records().bookPath());
    if (file != watched_) {
        if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
        if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
        watched_ = file;
    }
    if (file.isEmpty()) return;
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    // The folder sees the file deleted or replaced by a rename (a new file,
    // watched afresh below); the file sees it written in place. A folder
    // that does not exist yet is picked up by the next slow check.
    if (!watcher_.directories().contains(folder) && QFileInfo(folder).isDir())
        watcher_.addPath(folder);
    if (!watcher_.files().contains(file) && info.exists()) watcher_.addPath(file);
}

}  // namespace wt
