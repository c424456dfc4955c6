#include "app/TerminalText.h"

#include <gtest/gtest.h>

namespace mvz {
namespace {

TEST(TerminalText, ControlBytesAreShownAndPrintableTextIsKept) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"tap 100 100", "tap 100 100"},
        {"\x1b[2J", "\\x1B[2J"},                      // clear the screen
        {"\x1b]0;title\x07", "\\x1B]0;title\\x07"},   // set the window title
        {"a\tb\r\nc", "a\\x09b\\x0D\\x0Ac"},
        {"\x7f", "\\x7F"},
        {"\xc2\x9b" "31m", "\\xC2\\x9B31m"},           // the C1 introducer, as UTF-8
        {"\x9b" "31m", "\\x9B31m"},                    // and as a lone byte
        {"Vorn\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8f\x8f", "Vorn\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8f\x8f"},
        {"\xc3", "\\xC3"},                             // cut short
        {"\xc0\xaf", "\\xC0\\xAF"},                    // overlong
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
        {std::string("nul\0end", 7), "nul\\x00end"},
    };
    for (const Case& c : cases) EXPECT_EQ(terminalSafe(c.in), c.out) << c.out;
    EXPECT_EQ(terminalSafe(terminalSafe("\x1b[2J")), terminalSafe("\x1b[2J")) << "shown once, not twice";
}

}  // namespace
}  // namespace mvz
