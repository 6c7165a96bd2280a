#include "keep/CareerKeeper.h"

#include "career/StartPanel.h"
#include "game/Game.h"
#include "storage/DataFolder.h"

namespace wt {
namespace {

// The same career, whatever the draws made and the timers' phases since:
// only a change to one of these is worth a write at once.
bool sameCareer(const KeptCareer& a, const KeptCareer& b)
{
    if (a.fields != b.fields || a.history != b.history || a.ended != b.ended || a.seed != b.seed ||
        a.mainScreen.commands != b.mainScreen.commands ||
        a.mainScreen.timers.size() != b.mainScreen.timers.size())
        return false;
    for (std::size_t i = 0; i < a.mainScreen.timers.size(); ++i)
        if (a.mainScreen.timers[i].name != b.mainScreen.timers[i].name ||
            a.mainScreen.timers[i].enabled != b.mainScreen.timers[i].enabled)
            return false;
    return true;
}

}  // namespace

const char* const CareerKeeper::kReplaceQuestion =
    "A career from your last game is kept. Start a new career in its place?";

std::string keptCareerPath()
{
    const std::string folder = dataFolder();
    return folder.empty() ? folder : folder + "/career.json";
}

CareerKeeper::CareerKeeper(Game& game, std::string path) : game_(game), path_(std::move(path)) {}

void CareerKeeper::start()
{
    if (path_.empty() || !game_.files().exists(path_)) return;
    std::string error;
    const std::optional<std::string> text = game_.files().read(path_, error);
    if (!text) {
        refuse("it cannot be read (" + error + ")");
        return;
    }
    std::optional<KeptCareer> kept = readKept(*text, game_, error);
    if (!kept) {
        refuse(error);
        return;
    }
    written_ = kept;
    if (kept->ended) return;  // over: nothing to continue
    waiting_ = std::move(kept);
    game_.setVisible(StartPanel::kContinue, true);
}

void CareerKeeper::refuse(const std::string& why)
{
    FileSystem& files = game_.files();
    std::string aside = path_ + ".refused";
    for (int n = 2; files.exists(aside) && n <= 99; ++n)
        aside = path_ + ".refused-" + std::to_string(n);
    const std::string head = "The career kept in " + path_ + " cannot be continued: " + why + ".";
    std::string error;
    // Every name aside taken: a file refused earlier is never replaced.
    if (files.exists(aside)) error = "every name beside it is taken";
    if (error.empty() && files.rename(path_, aside, error)) {
        game_.message(head + " The file was moved to " + aside + ", and a new game starts.",
                      kProgramTitle, Icon::Error);
        return;
    }
    // Never write over a file that could not be put aside.
    keeping_ = false;
    game_.message(head + " It could not be moved aside (" + error +
                      "), so it is left as it is and this game's career will not be kept.",
                  kProgramTitle, Icon::Error);
}

void CareerKeeper::continueCareer(Game& game)
{
    if (!waiting_ || game.created(FormId::MainScreen)) return;
    restoreCareer(game, *waiting_);
    waiting_.reset();
    game.setVisible(StartPanel::kContinue, false);
    game.openScreen(FormId::MainScreen);
}

void CareerKeeper::begin(Game& game)
{
    if (waiting_ && !game.created(FormId::MainScreen)) {
        if (!game.ask(kReplaceQuestion, kProgramTitle, Default::No)) return;  // No keeps it, CONTINUE still offered
        waiting_.reset();
        game.setVisible(StartPanel::kContinue, false);
    }
    StartPanel::begin(game);
}

void CareerKeeper::atRest(Game& game)
{
    if (!keeping_ || path_.empty() || !game.created(FormId::MainScreen)) return;
    if (game.changes() == seenChanges_ && game.flagChanges() == seenFlags_) return;
    seenChanges_ = game.changes();
    seenFlags_ = game.flagChanges();
    keep(game, false);
}

void CareerKeeper::close()
{
    if (!keeping_ || path_.empty() || !game_.created(FormId::MainScreen) || !game_.atRest()) return;
    keep(game_, true);
}

void CareerKeeper::keep(Game& game, bool evenIfOnlyDrawsMoved)
{
    KeptCareer now = takeCareer(game);
    if (written_ && (evenIfOnlyDrawsMoved ? *written_ == now : sameCareer(*written_, now))) return;
    FileSystem& files = game.files();
    std::string error;
    if (files.makeFolders(folderOf(path_), error) &&
        files.writeAtomically(path_, keptText(now), error)) {
        written_ = std::move(now);
        failureTold_ = false;
        return;
    }
    // Told once; each later change tries again.
    if (failureTold_) return;
    failureTold_ = true;
    game.message("Your career could not be kept in " + path_ + ": " + error +
                     ". The game goes on and tries again at the next change.",
                 kProgramTitle, Icon::Error);
}

}  // namespace wt
