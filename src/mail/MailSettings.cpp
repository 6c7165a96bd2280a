/*
 * Starts from the built-in addresses and lets each environment variable override its own
 * independently; unset or empty keeps the default.
 */
#include <cstdlib>

#include "mail/Mailer.h"

namespace wt {

MailSettings MailSettings::fromEnvironment()
{
    MailSettings s;
    auto take = [](const char* variable, std::string& target) {
        const char* value = std::getenv(variable);
        if (value && *value) target = value;
    };
    take(kMailingListVariable, s.mailingListAddress);
    take(kRecordsVariable, s.recordsAddress);
    return s;
}

}  // namespace wt
