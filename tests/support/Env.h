#pragma once
// Sets an environment variable for one scope (the record book's place
// follows XDG_DATA_HOME and HOME).
#include <cstdlib>
#include <optional>
#include <string>

namespace wt::test {

class Env {
public:
    Env(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~Env()
    {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace wt::test
