/*
 * Builds the value from what botAlarmText renders, with the main line's size settled by
 * callerFontSize from `mainSize` and `ratio`.
 */
#include "ui/bottext.h"

#include "store/botalarmtext.h"
#include "ui/scaledfontsize.h"

BotText BotText::make(const std::optional<QString>& kind, const std::optional<QString>& text,
                      double mainSize, double ratio) {
    const RenderedAlarmText rendered = botAlarmText(kind, text);
    return {rendered.shown, rendered.sent, callerFontSize(mainSize, ratio)};
}
