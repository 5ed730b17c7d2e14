/*
 * Sends one request through a libcurl easy handle made for that call and reports the outcome in a
 * plain result. httpPost first passes the address through validAddress, then sets up the handle,
 * blocks in curl_easy_perform until the transfer ends, and frees what it made. While it blocks,
 * the progress callback polls the request's abort flag, which is how another thread can stop it.
 */
#include "engine/platform/http_post.h"

#include <curl/curl.h>

#include <mutex>

namespace engine::platform {
namespace {

// Claims every byte as taken, because a smaller count would make curl fail the transfer.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

int progress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* flag = static_cast<const std::atomic<bool>*>(abort);
    return flag && flag->load() ? 1 : 0;
}

}  // namespace

void initHttp() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool validAddress(const std::string& url, const std::string& scheme) {
    if (scheme.empty() || !url.starts_with(scheme + "://")) return false;
    CURLU* u = curl_url();
    const bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* host = nullptr;
    const bool hasHost = ok && curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    curl_free(host);
    curl_url_cleanup(u);
    return hasHost;
}

HttpResult httpPost(const HttpRequest& r) {
    HttpResult out;
    if (!validAddress(r.url, r.scheme)) {
        out.error = "not a " + r.scheme + " address";
        return out;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "cannot start a transfer";
        return out;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "Expect:");  // no wait for a 100 Continue
    curl_easy_setopt(curl, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, r.scheme.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // curl keeps this pointer without copying, so the body must outlive the transfer; the explicit
    // size allows zero bytes in it.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, r.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, r.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    // Without this, curl would not call the progress callback and the abort flag would go unread.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(r.abort));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "pursuit-analytics/1");
    const CURLcode rc = curl_easy_perform(curl);
    // Any HTTP answer counts as sent: a 500 gives sent = true and status = 500.
    if (rc == CURLE_OK) {
        out.sent = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    } else {
        out.error = curl_easy_strerror(rc);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return out;
}

}  // namespace engine::platform
