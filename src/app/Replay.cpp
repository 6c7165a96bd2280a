#include "app/Replay.h"

#include "app/App.h"
#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "game/Game.h"
#include "mail/Mailer.h"

namespace wt {
namespace {

// Every call out of a game that only plays a journal again: the journal
// answers them all, and when it has no more, the career has been played as
// far as it goes.
class JournalOnlyHost : public Host {
public:
    void message(const std::string&, const std::string&, Icon) override { throw JournalEnded(); }
    bool question(const std::string&, const std::string&, Default) override
    {
        throw JournalEnded();
    }
    std::optional<std::string> input(const std::string&, const std::string&) override
    {
        throw JournalEnded();
    }
    std::optional<std::string> chooseFile(FileMode, const std::string&, const std::string&) override
    {
        throw JournalEnded();
    }
    void beep() override {}
    void wait(const std::string&, const std::function<void()>&) override { throw JournalEnded(); }
    void runModal(FormId) override { throw JournalEnded(); }
};

// The disk of such a game: the journal holds what the disk said.
class JournalOnlyDisk : public FileSystem {
public:
    bool missing(const std::string&) override { throw JournalEnded(); }
    std::optional<Stamp> stamp(const std::string&) override { throw JournalEnded(); }
    bool writeAtomically(const std::string&, const std::string&, std::string&) override
    {
        throw JournalEnded();
    }
    bool exists(const std::string&) override { throw JournalEnded(); }
    bool rename(const std::string&, const std::string&, std::string&) override
    {
        throw JournalEnded();
    }
    bool makeFolders(const std::string&, std::string&) override { throw JournalEnded(); }

protected:
    std::optional<std::string> readAtMost(const std::string&, std::size_t, std::string&) override
    {
        throw JournalEnded();
    }
};

// How a mail went is the journal's too.
class NoMail : public MailService {
public:
    std::unique_ptr<Mailer> create() override { throw JournalEnded(); }
    const MailSettings& settings() const override { return settings_; }

private:
    MailSettings settings_;
};

// A game of its own, with nothing of the world's.
struct Stage {
    JournalOnlyHost host;
    JournalOnlyDisk disk;
    NoMail mail;
    App app{host, Services{&disk, &mail, ""}};
};

// Plays the kept career's steps from its start; true when the journal ends
// in the middle of a step (a press whose boxes were not all answered).
bool play(Game& game, const KeptStart& k)
{
    const KeptCareer* from = k.from();
    if (from) {
        restoreCareer(game, *from);
    } else {
        game.chance().restore(k.start.begin->chance, k.start.begin->seed);
        game.advanceTo(k.start.begin->clock);
    }
    game.journal().replay(k.steps);
    try {
        if (!from) StartPanel::begin(game);  // the BEGIN the journal began with
        else if (from->shown) game.openScreen(FormId::MainScreen);
        while (game.replayStep()) {}
    } catch (const JournalEnded&) {
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> rehearse(const KeptStart& kept)
{
    Stage stage;
    try {
        play(stage.app.game(), kept);
    } catch (const ReplayMismatch& e) {
        return e.what();
    }
    return std::nullopt;
}

std::optional<KeptCareer> readKeptCareer(std::string_view text, std::string& why)
{
    Stage stage;
    return readKept(text, stage.app.game(), why);
}

std::optional<Replayed> replayJournal(std::string_view journalText, std::string& why)
{
    Stage stage;
    Game& game = stage.app.game();
    const std::optional<ReadJournal> j = readJournal(journalText, game, why);
    if (!j) return std::nullopt;
    KeptStart k;
    k.start = j->start;
    k.kept = j->start.kept;
    k.steps.assign(j->steps.begin(), j->steps.end());
    Replayed r;
    r.steps = k.steps.size();
    try {
        r.endedInAStep = play(game, k);
    } catch (const ReplayMismatch& e) {
        why = e.what();
        return std::nullopt;
    }
    if (!game.created(FormId::MainScreen)) {
        why = "its journal holds no career";
        return std::nullopt;
    }
    r.career = captureCareer(game);
    return r;
}

}  // namespace wt
