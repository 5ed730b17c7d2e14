/*
 * Builds the fixed ad request and logs requests, oldest first, in one static list that callers
 * read by reference.
 */
#include "engine/platform/ad_request.h"

namespace engine::ads {
namespace {

std::vector<RecordedRequest>& records() {
    static std::vector<RecordedRequest> r;
    return r;
}

// A long run requests an ad every few minutes; keep the record bounded anyway.
constexpr size_t kMaxRecorded = 10000;

}  // namespace

AdRequest standardRequest() {
    AdRequest r;
    r.testDevices = {"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"};
    r.keywords = {"game"};
    r.gender = Gender::Male;
    r.birthday = {1985, 1, 1};
    r.tagForChildDirectedTreatment = false;
    r.extras["color_bg"] = "9B30FF";
    return r;
}

void recordRequest(std::string kind, std::string adUnitId, const AdRequest& request) {
    // Dropping the oldest entry first holds the list at 10000. Erasing shifts the rest down, so
    // don't keep references to entries across a call.
    if (records().size() >= kMaxRecorded) records().erase(records().begin());
    records().push_back({std::move(kind), std::move(adUnitId), request});
}

const std::vector<RecordedRequest>& recordedRequests() { return records(); }
void clearRecordedRequests() { records().clear(); }

}  // namespace engine::ads
