/*
 * Appends one record per call to a single list, in the order the calls arrive, without checking
 * that an id was created before its use.
 */
#include "platform/headless/fake_web.h"

#include "runtime/trace.h"

namespace headless {

void FakeWeb::create(rt::WebViewId id) { calls_.push_back({"create", id, {}}); }

void FakeWeb::show(rt::WebViewId id) { calls_.push_back({"show", id, {}}); }

void FakeWeb::setArea(rt::WebViewId id, rt::Rect a) {
    calls_.push_back({"area", id,
                      rt::formatNumber(a.x) + " " + rt::formatNumber(a.y) + " " + rt::formatNumber(a.width) + " " +
                          rt::formatNumber(a.height)});
}

// The address is copied into the record, so the caller's view may end after the call.
void FakeWeb::load(rt::WebViewId id, std::string_view url) { calls_.push_back({"load", id, std::string(url)}); }

void FakeWeb::dispose(rt::WebViewId id) { calls_.push_back({"dispose", id, {}}); }

void FakeWeb::openExternal(std::string_view url) { calls_.push_back({"external", 0, std::string(url)}); }

}  // namespace headless
