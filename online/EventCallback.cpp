/*
 * Turns the outcome of a request into log lines: a result's bytes pass through the local Base64
 * encoder so that arbitrary binary stays printable, and a failure is logged by its message.
 */
#include "online/EventCallback.h"

#include <string>

#include "platform/core/Log.h"

namespace {

// Standard Base64 (RFC 4648) with padding.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for each started group of three bytes: 3 bytes give 4, 4 bytes give 8, none
    // give 0.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const std::uint32_t chunk = (std::uint32_t{bytes[i]} << 16) | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0u) |
                                    (left > 2 ? std::uint32_t{bytes[i + 2]} : 0u);
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        // Missing bytes entered the chunk as zeros, so padding marks them: the single byte 0x4D
        // gives indices 19 and 16, hence "TQ==".
        out += left > 1 ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

}  // namespace

void EventCallback::OnSucess(const std::vector<std::uint8_t>& result) {
    mvz::logInfo("the result sucessful event track" + base64(result));
}

void EventCallback::OnException(const std::exception& e) {
    mvz::logInfo(std::string("Exception in trackEvent ") + e.what());
}

bool EventCallback::isDone() const { throw NotImplementedError("EventCallback::isDone is not implemented"); }

void EventCallback::isDone(bool) { throw NotImplementedError("EventCallback::isDone is not implemented"); }
