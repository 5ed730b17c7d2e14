#pragma once
// What an ad request carries, and a record of every request made, so that
// tests (and a curious developer) can see what would have gone to an ad network.

#include <map>
#include <string>
#include <vector>

namespace engine::ads {

enum class Gender { Unknown, Male, Female };

struct Date {
    int year = 0, month = 0, day = 0;
    constexpr bool operator==(const Date&) const = default;
};

struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    Date birthday;
    bool tagForChildDirectedTreatment = false;
    std::map<std::string, std::string> extras;
    bool operator==(const AdRequest&) const = default;
};

// The one request every banner and interstitial of the game is loaded with.
AdRequest standardRequest();

struct RecordedRequest {
    std::string kind;  // "banner", "interstitial", "rewarded"
    std::string adUnitId;
    AdRequest request;
};

void recordRequest(std::string kind, std::string adUnitId, const AdRequest& request);
const std::vector<RecordedRequest>& recordedRequests();
void clearRecordedRequests();

}  // namespace engine::ads
