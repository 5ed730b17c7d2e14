#pragma once
// One HTTP(S) POST of a JSON body, for the analytics delivery thread. TLS
// certificates are checked; only the scheme given is allowed, and redirects
// are not followed.

#include <atomic>
#include <string>

namespace engine::platform {

struct HttpResult {
    bool sent = false;  // a response arrived
    long status = 0;    // its HTTP status
    std::string error;  // why nothing arrived
};

struct HttpRequest {
    std::string url;
    std::string scheme = "https";  // the one scheme the address may use
    std::string body;
    long timeoutSeconds = 20;
    const std::atomic<bool>* abort = nullptr;  // set: the transfer stops soon after
};

// Call once on the main thread before any thread posts.
void initHttp();
HttpResult httpPost(const HttpRequest& request);
// Whether `url` is an address for `scheme` that curl understands.
bool validAddress(const std::string& url, const std::string& scheme);

}  // namespace engine::platform
