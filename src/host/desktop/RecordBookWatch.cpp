#include "host/desktop/RecordBookWatch.h"

#include <QFileInfo>

#include "app/App.h"
#include "game/Game.h"
#include "records/RecordsScreen.h"

namespace wt {

RecordBookWatch::RecordBookWatch(App& app) : app_(app), front_(app.front())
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
    if (front_.created(FormId::RecordBook)) front_.tick(TimerId::RecordBookWrite);
}

void RecordBookWatch::watch()
{
    const QString file = QString::fromStdString(app_.records().bookPath());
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
