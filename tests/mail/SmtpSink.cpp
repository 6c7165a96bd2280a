/*
 * Runs a Python SMTP server as a child process and exchanges data with it through files in a
 * folder made for this one object. The constructor spawns the child and blocks until a port number
 * can be read from that folder, so a constructed sink can be connected to at once. Each call of
 * messages() reads the folder afresh. The destructor stops the child and deletes the folder, so
 * messages must be fetched while the sink is alive.
 */
#include "SmtpSink.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace wt::test {
namespace {

std::string slurp(const std::filesystem::path& path)
{
    // A file that does not exist reads as an empty string, not an error. The constructor's wait
    // for the port file relies on this.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    // A final newline adds no empty entry, and empty text gives an empty vector.
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

}  // namespace

std::string Received::header(const std::string& name) const
{
    std::string found = "<none>";
    int count = 0;
    for (const std::string& h : headers) {
        // The match is case-sensitive and needs the colon right after the name, so "To" does not
        // match "Topic: x". The size test comes first and keeps h[name.size()] within the string.
        if (h.size() > name.size() && h.compare(0, name.size(), name) == 0 &&
            h[name.size()] == ':') {
            ++count;
            // Skips the colon and the one space: for "Subject: Hi" the value starts at 7 + 2 = 9.
            found = h.substr(name.size() + 2);
        }
    }
    return count > 1 ? "<several>" : found;
}

SmtpSink::SmtpSink(Options options)
{
    std::random_device random;
    folder_ = std::filesystem::path(WT_TEST_WORK) /
              ("sink-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(folder_);

    std::vector<std::string> args = {"/usr/bin/python3", WT_SMTP_SINK, folder_.string()};
    for (const std::string& a : options.refuse) {
        args.push_back("--refuse");
        args.push_back(a);
    }
    if (options.silent) args.push_back("--silent");
    if (options.stall) args.push_back("--stall");
    if (options.slow > 0) {
        args.push_back("--slow");
        args.push_back(std::to_string(options.slow));
    }
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change or go away before the
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start /usr/bin/python3 for the SMTP sink");
    }

    // The sink writes its port once it listens.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (port_ == 0) {
        const std::string text = slurp(folder_ / "port");
        if (!text.empty()) port_ = std::stoi(text);
        int status = 0;
        // WNOHANG makes this return 0 while the child still runs. A child that has already exited
        // is reaped here and reported at once instead of after the full 20 seconds.
        if (port_ == 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error(
                "the SMTP sink stopped at once (is python3-aiosmtpd installed? "
                "scripts/install-deps)");
        }
        if (port_ == 0 && std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the SMTP sink did not start listening");
        if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

SmtpSink::~SmtpSink()
{
    // The guard matters because kill with -1 would signal every process the user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Waiting reaps the child and makes sure it no longer writes into the folder when that is
        // removed.
        waitpid(pid_, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<Received> SmtpSink::messages() const
{
    std::vector<std::string> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        if (entry.path().extension() == ".defects") numbers.push_back(entry.path().stem().string());
    // Directory iteration has no defined order, so the stems are sorted, as text.
    std::sort(numbers.begin(), numbers.end());
    std::vector<Received> out;
    for (const std::string& n : numbers) {
        Received r;
        r.raw = slurp(folder_ / (n + ".eml"));
        auto envelope = lines(slurp(folder_ / (n + ".envelope")));
        // The first line is the sender and the rest are recipients. An empty envelope has no
        // front(), so both fields then stay empty.
        if (!envelope.empty()) {
            r.mailFrom = envelope.front();
            r.recipients.assign(envelope.begin() + 1, envelope.end());
        }
        r.headers = lines(slurp(folder_ / (n + ".headers")));
        r.body = slurp(folder_ / (n + ".body"));
        r.defects = slurp(folder_ / (n + ".defects"));
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace wt::test
