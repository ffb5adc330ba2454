/*
 * Decides whether the running build is too old and, if so, hands the update to the platform.
 * checkUpdate rests on versionCompare, which cuts both versions with split and reads the pieces
 * with leadingNumber. Malformed text is not rejected: a piece without digits counts as 0.
 */
#include "Classes/launch/ForceUpdateManager.h"

#include "Classes/network/GameVersion.h"
#include "Commom_ios/platform/native/QXPlatForm.h"

#include <cctype>
#include <climits>

ForceUpdateManager::ForceUpdateManager(const ForceUpdateVersionConfig& config)
    : version(config.version), cdn(config.cdn), force(config.force), size(config.size)
{
}

bool ForceUpdateManager::checkUpdate()
{
    // An empty required version has no pieces, so no build compares below it and the hook is not
    // called.
    if (versionCompare(GetGameVersion(), version) >= 0)
        return false;
    QXPlatForm::updateNewVersion(cdn.c_str(), version.c_str(), force != 0);
    return true;
}

void ForceUpdateManager::split(const std::string& text, std::vector<std::string>& out, std::string delimiter)
{
    // An empty delimiter would be found at start again and again without advancing, and the loop
    // below would not end.
    if (delimiter.empty()) {
        if (!text.empty())
            out.push_back(text);
        return;
    }
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(delimiter, start);
        const size_t stop = end == std::string::npos ? text.size() : end;
        // Drops empty pieces: "1..2" gives "1" and "2".
        if (stop > start)
            out.push_back(text.substr(start, stop - start));
        if (end == std::string::npos)
            break;
        start = end + delimiter.size();
    }
}

int ForceUpdateManager::leadingNumber(const char* text)
{
    if (!text)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + (*text - '0');
        // Checked after each digit, so value cannot overflow long long however long the text is.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

int ForceUpdateManager::versionCompare(const std::string& a, const std::string& b)
{
    std::vector<std::string> left;
    std::vector<std::string> right;
    split(a, left, ".");
    split(b, right, ".");
    for (size_t i = 0; i < left.size() && i < right.size(); ++i) {
        const int x = leadingNumber(left[i].c_str());
        const int y = leadingNumber(right[i].c_str());
        // Compares numbers, not text: "1.10" against "1.9" gives 10 > 9 and returns 1.
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (left.size() == right.size())
        return 0;
    // "1.2" against "1.2.0" returns -1, because the extra zero piece still counts.
    return left.size() < right.size() ? -1 : 1;
}
