/*
 * Draws a button whose press starts a coroutine that hands the address to the installed fetcher,
 * waits for the download to end and logs its text.
 */
#include "shell/Shop.h"

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/gui/Gui.h"
#include "platform/store/PrefStore.h"

namespace {
mvz::OnReset resetFetcher([] { Shop::fetchPage = nullptr; });
}  // namespace

// Read once here, so a later change of the setting needs another Awake.
void Shop::Awake() { URL = mvz::prefs().getString(kUrlSetting); }

void Shop::OnGUI() {
    if (mvz::gui().button({0, 0, 100, 100}, "SHOP")) startCoroutine("CallShop", CallShop());
}

mvz::Task Shop::CallShop() {
    if (URL.empty()) co_return;
    if (!fetchPage) {
        mvz::logger().warning("Shop: no page fetcher is installed");
        co_return;
    }
    std::shared_ptr<PageDownload> download = fetchPage(URL);
    if (!download) co_return;
    // Held in a named local: see the rule in platform/core/Coroutine.h.
    std::function<bool()> downloaded = [download] { return download->done; };
    // The predicate shares ownership of the download across the wait.
    co_await mvz::waitUntil(downloaded);
    mvz::logger().info(">>>" + download->text);
}
