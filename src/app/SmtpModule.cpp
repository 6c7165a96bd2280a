/*
 * Finds the SMTP module on disk, loads it with dlopen and makes mailers through the factory
 * function it exports. The service smtpFromModule returns leaves the loading to its first create
 * call and keeps the outcome, success or failure, for later calls. Its settings are read when it
 * is built, so they do not depend on the module.
 */
#include "app/SmtpModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace wt {
namespace {

using MakeMailer = Mailer* (*)();

std::string programFolder()
{
    std::vector<char> path(4096);
    // readlink writes no terminating null, so the string below takes its length from n.
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return {};
    const std::string exe(path.data(), static_cast<std::size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

// Where the module is: installed (or unpacked) beside the program's
// libraries; in the build tree, where it was built.
MakeMailer loadModule()
{
    const std::string folder = programFolder();
    std::vector<std::string> places = {folder + "/" WT_SMTP_MODULE_FROM_BINDIR "/" WT_SMTP_MODULE};
    const std::string build = WT_BUILD_DIR;
    // rfind at position 0 tests for a prefix: only a program run from inside the build tree tries
    // the built module.
    if (folder.rfind(build + "/", 0) == 0) places.emplace_back(WT_SMTP_MODULE_BUILT);
    for (const std::string& place : places) {
        // On success the handle stays open, because the returned function lives in the module.
        if (void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (auto make = reinterpret_cast<MakeMailer>(::dlsym(module, "willowtide_smtp_mailer")))
                return make;
            ::dlclose(module);
        }
    }
    return nullptr;
}

class SmtpFromModule : public MailService {
public:
    std::unique_ptr<Mailer> create() override
    {
        if (!tried_) {
            make_ = loadModule();
            tried_ = true;
        }
        return std::unique_ptr<Mailer>(make_ ? make_() : nullptr);
    }
    const MailSettings& settings() const override { return settings_; }

private:
    MailSettings settings_ = MailSettings::fromEnvironment();
    MakeMailer make_ = nullptr;
    bool tried_ = false;
};

}  // namespace

std::unique_ptr<MailService> smtpFromModule() { return std::make_unique<SmtpFromModule>(); }

}  // namespace wt
