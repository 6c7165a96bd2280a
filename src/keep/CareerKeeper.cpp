#include "keep/CareerKeeper.h"

#include <chrono>
#include <random>

#include "career/Career.h"
#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "game/Game.h"
#include "storage/DataFolder.h"

namespace wt {

const char* const CareerKeeper::kReplaceQuestion =
    "A career from your last game is kept. Start a new career in its place?";
const char* const CareerKeeper::kOpenElsewhere =
    "Your career is open in another Willowtide. Take it over here? The other game then stops "
    "keeping it. No plays on here without keeping your career.";
const char* const CareerKeeper::kTakenOver =
    "Your career has been taken over by another Willowtide. This game no longer keeps it.";
const char* const CareerKeeper::kPreviousQuestion =
    "Take up the career you replaced? The career kept now is kept in its place.";

namespace {

// A name no other career or program has: drawn from the system, never from
// the game's own chance source, whose draws belong to the career.
std::string freshName()
{
    std::random_device entropy;
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return newCareerName((std::uint64_t{entropy()} << 32 ^ entropy()) ^ now);
}

}  // namespace

std::string keptCareerPath()
{
    const std::string folder = dataFolder();
    return folder.empty() ? folder : folder + "/career.json";
}

// The keeper's files beside career.json.
struct CareerKeeper::Files {
    std::string folder, career, journal, previousCareer, previousJournal, lock;
    // Named after the kept career: career.json beside career.journal,
    // career-previous.json, career-previous.journal and career.lock.
    explicit Files(const std::string& path)
        : folder(folderOf(path)),
          career(path),
          journal(base(path) + ".journal"),
          previousCareer(base(path) + "-previous.json"),
          previousJournal(base(path) + "-previous.journal"),
          lock(base(path) + ".lock")
    {
    }
    static std::string base(const std::string& path)
    {
        return path.ends_with(".json") ? path.substr(0, path.size() - 5) : path;
    }
};

// The journal's sink: each step a line at the end of career.journal.
class CareerKeeper::Writer : public Journal::Sink {
public:
    Writer(CareerKeeper& keeper, std::unique_ptr<FileSystem::Appender> file, JournalMark mark)
        : keeper_(keeper), file_(std::move(file)), mark_(std::move(mark))
    {
    }
    void append(const Step& step) override
    {
        if (broken_ || !keeper_.keeping_) return;
        std::string check = mark_.check;
        const std::string line = journalLine(step, check);
        std::string error;
        if (!file_->write(line, error)) return fail(error);
        mark_ = {mark_.bytes + line.size(), mark_.steps + 1, std::move(check)};
        dirty_ = true;
        unlooked_ = true;
    }
    bool dirtySinceLook() const { return unlooked_; }
    void looked() { unlooked_ = false; }
    void sync() override
    {
        if (keeper_.syncSteps_) syncNow();
    }
    void syncNow()
    {
        if (!dirty_ || broken_) return;
        std::string error;
        if (!file_->sync(error)) return fail(error);
        dirty_ = false;
    }
    const JournalMark& mark() const { return mark_; }
    // A step could not be written: none is written after it (the journal
    // would skip one), until the career is kept whole on a journal anew.
    bool broken() const { return broken_; }
    const std::string& error() const { return error_; }

private:
    void fail(const std::string& error)
    {
        broken_ = true;
        error_ = error;
    }

    CareerKeeper& keeper_;
    std::unique_ptr<FileSystem::Appender> file_;
    JournalMark mark_;
    bool dirty_ = false;
    bool unlooked_ = false;  // steps written since career.lock was last looked at
    bool broken_ = false;
    std::string error_;
};

CareerKeeper::CareerKeeper(Game& game, FileSystem& disk, std::string path, Rehearsal rehearsal,
                           bool syncSteps)
    : game_(game),
      disk_(disk),
      path_(std::move(path)),
      files_(std::make_unique<Files>(path_)),
      rehearsal_(std::move(rehearsal)),
      syncSteps_(syncSteps)
{
}

CareerKeeper::~CareerKeeper()
{
    if (game_.journal().sink() == writer_.get()) game_.journal().recordInto(nullptr);
}

// ---- Who keeps the career -----------------------------------------------------

// This program keeps the career while career.lock names it; another program
// that takes the career over writes its own name there.
bool CareerKeeper::owner()
{
    if (!keeping_) return false;
    // A keeper that was never started has claimed nothing and names no one
    // (a test driving the game directly): nothing to find out.
    if (token_.empty()) return true;
    std::string error;
    const std::optional<std::string> named = disk_.read(files_->lock, error, 64);
    if (!named || *named == token_)
        return true;  // a lock file gone or unreadable takes nothing away
    keeping_ = false;
    takenOver_ = true;
    return false;
}

void CareerKeeper::start()
{
    if (path_.empty()) return;
    std::string error;
    disk_.makeFolders(files_->folder, error);
    token_ = freshName();
    claim_ = disk_.claim(files_->lock, error);
    bool ours =
        claim_ != nullptr || !error.empty();  // a lock that cannot be made locks nothing out
    if (!ours) {
        if (!game_.ask(kOpenElsewhere, kProgramTitle, Default::No)) {
            keeping_ = false;
        } else {
            ours = true;
            fork_ = true;
        }
    }
    if (ours) {
        if (auto name = disk_.appendTo(files_->lock, 0, error)) name->write(token_, error);
    }

    previousKept_ = disk_.exists(files_->previousCareer) || disk_.exists(files_->previousJournal);
    waiting_ = read(files_->career, files_->journal);
    offer(game_);
}

std::optional<KeptStart> CareerKeeper::read(const std::string& career, const std::string& journal)
{
    std::string error;
    std::optional<std::string> keptText, journalText;
    if (disk_.exists(career)) {
        keptText = disk_.read(career, error);
        if (!keptText) {
            refuse(career, "it cannot be read (" + error + ")");
            return std::nullopt;
        }
    }
    if (disk_.exists(journal)) {
        journalText = disk_.read(journal, error);
        if (!journalText) {
            refuse(career, "its journal cannot be read (" + error + ")");
            return std::nullopt;
        }
    }
    KeptStart k;
    std::string why;
    if (keptText) {
        k.kept = readKept(*keptText, game_, why);
        if (!k.kept) {
            refuse(career, why);
            return std::nullopt;
        }
    }
    // The journal goes on from where the whole career was kept; a career
    // kept before journals (or whose journal is gone) starts one afresh.
    if (journalText && (!k.kept || !k.kept->career.empty())) {
        const std::optional<ReadJournal> j =
            readJournal(*journalText, game_, why, k.kept ? k.kept->journal : JournalMark{});
        if (!j) {
            refuse(career, why);
            return std::nullopt;
        }
        if (k.kept && j->start.career != k.kept->career) {
            refuse(career, "its journal is another career's");
            return std::nullopt;
        }
        k.start = j->start;
        k.steps.assign(j->steps.begin(), j->steps.end());
        k.end = j->end;
        k.startMark = j->head;
    }
    if (!k.kept && !k.start.begin && !k.start.kept) return std::nullopt;
    return k;
}

void CareerKeeper::refuse(const std::string& path, const std::string& why)
{
    const std::string head = "The career kept in " + path + " cannot be continued: " + why + ".";
    // The career and its journal go aside together, under the same number.
    const std::string journal = path == files_->career ? files_->journal : files_->previousJournal;
    std::string suffix = ".refused";
    for (int n = 2; (disk_.exists(path + suffix) || disk_.exists(journal + suffix)) && n <= 99; ++n)
        suffix = ".refused-" + std::to_string(n);
    std::string error;
    // Every name aside taken: a file refused earlier is never replaced.
    if (disk_.exists(path + suffix) || disk_.exists(journal + suffix))
        error = "every name beside it is taken";
    const bool moved = error.empty() &&
                       (!disk_.exists(path) || disk_.rename(path, path + suffix, error)) &&
                       (!disk_.exists(journal) || disk_.rename(journal, journal + suffix, error));
    if (moved) {
        game_.message(head + " The file was moved to " + path + suffix + ", and a new game starts.",
                      kProgramTitle, Icon::Error);
        return;
    }
    // Never write over a file that could not be put aside.
    keeping_ = false;
    game_.message(head + " It could not be moved aside (" + error +
                      "), so it is left as it is and this game's career will not be kept.",
                  kProgramTitle, Icon::Error);
}

// ---- The start panel ------------------------------------------------------------

namespace {

// Steps later than CONTINUE plays again: every timer's tick on the way to a
// step is played too, so a journal claiming a step years on would hold the
// game for as long as the ticks took.
std::optional<std::string> pastLongestReplay(const KeptStart& k)
{
    const KeptCareer* from = k.from();
    const std::int64_t start = from ? from->clock : k.start.begin->clock;
    for (const Step& s : k.steps)
        if (s.at - start > kLongestReplay)
            return std::string("its journal goes on more than a day after the career was kept");
    return std::nullopt;
}

}  // namespace

void CareerKeeper::offer(Game& game)
{
    const bool open = game.created(FormId::MainScreen);
    game.setVisible(StartPanel::kContinue, waiting_ && !open);
    game.setVisible(StartPanel::kNewCareer,
                    careerEnded(game) || (!open && waiting_ && waiting_->ended()));
    game.setVisible(StartPanel::kPrevious, previousKept_ && !open && keeping_);
}

void CareerKeeper::continueCareer(Game& game)
{
    if (!waiting_ || game.created(FormId::MainScreen)) {
        // Played again from a journal: the career shown, as CONTINUE showed it.
        if (game.created(FormId::MainScreen) && !game.shown(FormId::MainScreen))
            game.openScreen(FormId::MainScreen);
        return;
    }
    KeptStart k = std::move(*waiting_);
    waiting_.reset();
    offer(game);
    if (!k.steps.empty()) {
        std::optional<std::string> why = pastLongestReplay(k);
        if (!why && rehearsal_) why = rehearsal_(k);
        if (why) {
            game.message("The last moments of your career could not be played again (" + *why +
                             "). It goes on from where it was last kept whole.",
                         kProgramTitle, Icon::Error);
            k.steps.clear();
            k.end = k.kept ? k.kept->journal : k.startMark;
        }
    }
    open_ = true;
    const KeptCareer* from = k.from();
    unknown_ = from ? from->unknown : KeptCareer::Unknown{};
    if (from) {
        restoreCareer(game, *from);
    } else {
        game.chance().restore(k.start.begin->chance, k.start.begin->seed);
        game.advanceTo(k.start.begin->clock);
    }
    if (keeping_) resumeJournal(game, k);
    game.journal().record({.kind = Step::Kind::Run, .at = game.now()});
    const bool shown = from ? from->shown : false;
    game.journal().replay(std::move(k.steps));
    // The steps the career's screens do not take are its top level's: they
    // run as the start panel's presses would, each coming to rest.
    game.restWhile([&] {
        if (from) {
            if (shown) game.openScreen(FormId::MainScreen);
        } else {
            StartPanel::begin(game);  // the BEGIN the journal began with
        }
        while (game.replayStep()) {}
        if (!game.shown(FormId::MainScreen)) {
            game.journal().record(
                {.kind = Step::Kind::Click, .at = game.now(), .control = StartPanel::kContinue});
            game.openScreen(FormId::MainScreen);
        }
    });
}

void CareerKeeper::begin(Game& game)
{
    if (waiting_ && !game.created(FormId::MainScreen)) {
        // An ended career needs no asking: it is kept one level back.
        if (!waiting_->ended() && !game.ask(kReplaceQuestion, kProgramTitle, Default::No))
            return;  // No keeps it, CONTINUE still offered
        waiting_.reset();
        if (keeping_) putAside();
        offer(game);
    }
    if (game.created(FormId::MainScreen)) {
        // The same player again.
        game.journal().record(
            {.kind = Step::Kind::Click, .at = game.now(), .control = StartPanel::kBegin});
    } else if (keeping_) {
        beginJournal(game);
    }
    StartPanel::begin(game);
}

void CareerKeeper::newCareer(Game& game)
{
    if (writer_) keepWhole(game, true);
    stopJournal(game);
    waiting_.reset();
    prepareNewCareer(game);
    if (keeping_) {
        putAside();
        beginJournal(game);
    }
    game.openScreen(FormId::MainScreen);
}

void CareerKeeper::previousCareer(Game& game)
{
    if (game.created(FormId::MainScreen) || !previousKept_ || !keeping_) return;
    if (!game.ask(kPreviousQuestion)) return;
    // The two careers change places, the one now kept going one level back.
    const std::string swap = files_->folder + "/career-swap";
    std::string error;
    auto move = [&](const std::string& from, const std::string& to) {
        return !disk_.exists(from) || disk_.rename(from, to, error);
    };
    if (!(move(files_->career, swap + ".json") && move(files_->journal, swap + ".journal") &&
          move(files_->previousCareer, files_->career) &&
          move(files_->previousJournal, files_->journal) &&
          move(swap + ".json", files_->previousCareer) &&
          move(swap + ".journal", files_->previousJournal))) {
        writeFailed(game, files_->career, error);
        return;
    }
    previousKept_ = disk_.exists(files_->previousCareer) || disk_.exists(files_->previousJournal);
    waiting_ = read(files_->career, files_->journal);
    offer(game);
    if (waiting_) continueCareer(game);
}

// ---- The journal -----------------------------------------------------------------

void CareerKeeper::beginJournal(Game& game)
{
    open_ = true;
    unknown_ = {};
    JournalStart start;
    start.career = freshName();
    start.begin = JournalStart::Begin{game.now(), game.chance().seedValue(), game.chance().state()};
    std::string check;
    const std::string head = journalHead(start, check);
    std::string error;
    if (!disk_.makeFolders(files_->folder, error) ||
        !disk_.writeAtomically(files_->journal, head, error)) {
        writeFailed(game, files_->journal, error);
        return;
    }
    auto file = disk_.appendTo(files_->journal, head.size(), error);
    if (!file) {
        writeFailed(game, files_->journal, error);
        return;
    }
    writer_ = std::make_unique<Writer>(*this, std::move(file), JournalMark{head.size(), 0, check});
    career_ = start.career;
    keptBytes_ = 0;
    keptMark_ = writer_->mark();
    keptAt_ = game.now();
    wholeDue_ = true;
    game.journal().recordInto(writer_.get());
}

bool CareerKeeper::resumeJournal(Game& game, const KeptStart& k)
{
    open_ = true;
    std::string error;
    if (k.kept && k.kept->career.empty()) {
        // Kept before journals, or its journal gone: a journal of its own
        // starts from it.
        JournalStart start;
        start.career = freshName();
        start.kept = *k.kept;
        std::string check;
        const std::string head = journalHead(start, check);
        if (!disk_.makeFolders(files_->folder, error) ||
            !disk_.writeAtomically(files_->journal, head, error)) {
            writeFailed(game, files_->journal, error);
            return false;
        }
        auto file = disk_.appendTo(files_->journal, head.size(), error);
        if (!file) {
            writeFailed(game, files_->journal, error);
            return false;
        }
        writer_ =
            std::make_unique<Writer>(*this, std::move(file), JournalMark{head.size(), 0, check});
        career_ = start.career;
        wholeDue_ = true;
    } else {
        if (fork_) {
            // Taken over from a program that may still write a step or two
            // before it finds out: the journal goes on in a file of its own
            // (the same lines, then this program's), and the other's writes
            // land in the file it had open, which is no longer the career's.
            std::optional<std::string> lines = disk_.read(files_->journal, error);
            if (!lines || lines->size() < k.end.bytes ||
                !disk_.writeAtomically(files_->journal, lines->substr(0, k.end.bytes), error)) {
                writeFailed(game, files_->journal, lines ? error : "it cannot be read");
                return false;
            }
            fork_ = false;
        }
        auto file = disk_.appendTo(files_->journal, k.end.bytes, error);
        if (!file) {
            writeFailed(game, files_->journal, error);
            return false;
        }
        writer_ = std::make_unique<Writer>(*this, std::move(file), k.end);
        career_ = k.kept ? k.kept->career : k.start.career;
        wholeDue_ = !k.kept;
    }
    keptBytes_ = 0;
    keptMark_ = k.kept ? k.kept->journal : writer_->mark();
    keptAt_ = game.now();
    game.journal().recordInto(writer_.get());
    return true;
}

void CareerKeeper::stopJournal(Game& game)
{
    open_ = false;
    if (game.journal().sink() == writer_.get()) game.journal().recordInto(nullptr);
    writer_.reset();
    career_.clear();
}

void CareerKeeper::putAside()
{
    std::string error;
    for (const auto& [from, to] : {std::pair{files_->career, files_->previousCareer},
                                   std::pair{files_->journal, files_->previousJournal}})
        if (disk_.exists(from) && disk_.rename(from, to, error)) previousKept_ = true;
}

// ---- Keeping the whole career -------------------------------------------------

// A state the journal can be played again from: the career on its own on
// the main screen or behind the start panel, no other screen made, no box
// open, nothing being played again.
bool CareerKeeper::quiet(const Game& game) const
{
    if (!game.created(FormId::MainScreen) || game.boxOpen() || game.journal().replaying())
        return false;
    for (FormId form : kAllForms)
        if (form != FormId::StartPanel && form != FormId::MainScreen && game.created(form))
            return false;
    const FormId front = game.activeForm();
    return front == FormId::StartPanel || front == FormId::MainScreen;
}

void CareerKeeper::keepWhole(Game& game, bool quitting)
{
    if (!writer_ || !keeping_ || !game.created(FormId::MainScreen)) return;
    if (quitting) game.journal().record({.kind = Step::Kind::Quit, .at = game.now()});
    writer_->syncNow();
    if (writer_->broken()) {
        // The journal misses a step: it starts afresh from the career as it is.
        KeptStart now;
        now.kept = captureCareer(game);
        stopJournal(game);
        if (!resumeJournal(game, now)) return;
    }
    KeptCareer k = captureCareer(game);
    k.career = career_;
    k.journal = writer_->mark();
    k.unknown = unknown_;
    const std::string text = keptText(k);
    std::string error;
    if (!owner()) return;
    if (!disk_.makeFolders(files_->folder, error) ||
        !disk_.writeAtomically(files_->career, text, error)) {
        writeFailed(game, files_->career, error);
        return;
    }
    failureTold_ = false;
    keptBytes_ = text.size();
    keptMark_ = k.journal;
    keptAt_ = game.now();
    wholeDue_ = false;
    game.journal().startAfresh();
}

void CareerKeeper::writeFailed(Game& game, const std::string& path, const std::string& error)
{
    // Told once; each later rest tries again.
    if (failureTold_) return;
    failureTold_ = true;
    game.message("Your career could not be kept in " + path + ": " + error +
                     ". The game goes on and tries again at the next change.",
                 kProgramTitle, Icon::Error);
}

void CareerKeeper::checkOwner(Game& game)
{
    // At most once a second of the game's clock, and only while the career
    // is played: an idle game reads nothing.
    if (!writer_ || !writer_->dirtySinceLook()) return;
    if (ownerSeenAt_ >= 0 && game.now() - ownerSeenAt_ < 1000) return;
    ownerSeenAt_ = game.now();
    writer_->looked();
    owner();
}

void CareerKeeper::atRest(Game& game)
{
    checkOwner(game);
    if (takenOver_ && !takenOverTold_) {
        takenOverTold_ = true;
        stopJournal(game);
        game.message(kTakenOver, kProgramTitle, Icon::Error);
    }
    offer(game);
    if (!keeping_) return;
    if (!writer_ && open_ && quiet(game)) {
        // Its journal could not be begun: it begins now, from the career as it is.
        KeptStart now;
        now.kept = captureCareer(game);
        if (resumeJournal(game, now)) keepWhole(game, false);
    }
    if (!writer_) return;
    writer_->sync();
    if (writer_->broken()) writeFailed(game, files_->journal, writer_->error());
    const std::uint64_t grown = writer_->mark().bytes - keptMark_.bytes;
    // Also due at the first step an hour of the clock after the last whole
    // career: CONTINUE then never plays a long idle again (it plays at most
    // kLongestReplay past the kept moment).
    const bool due = wholeDue_ || writer_->broken() ||
                     grown > std::max<std::uint64_t>(4096, keptBytes_ / 2) ||
                     (grown > 0 && game.now() - keptAt_ > kLongestReplay / 24);
    if (due && quiet(game)) keepWhole(game, false);
}

void CareerKeeper::close()
{
    if (!writer_) return;
    // In the middle of a step the journal holds all there is.
    if (game_.atRest() && !game_.journal().replaying()) keepWhole(game_, true);
    if (writer_) writer_->syncNow();
    stopJournal(game_);
}

}  // namespace wt
