// The status lines, the party panel, and choosing the selected unit from
// the panel or from the map.
#include "base/config.h"
#include "base/game_state.h"
#include "base/tables.h"
#include "core/blocks.h"
#include "core/level_advance.h"
#include "platform/platform.h"
#include "render/draw.h"
#include "render/map_view.h"
#include "render/pick_ids.h"
#include "render/text.h"
#include "rules/names.h"

namespace {
constexpr int panelX = 243;
constexpr int panelTop = 200;
constexpr int panelLineHeight = 10;
constexpr int barLength = 14;

int panelLineY(int member) { return panelTop - panelLineHeight * member; }

void drawStatusLines() {
    const Unit& unit = units[game.selectedUnit];
    formatText("LV=%d HP=%3.2f/%3.2f SP=%3.2f/%3.2f", unit.xpLevel, unit.hp, unit.maxHp, unit.sp,
               unit.maxSp);
    drawShadowedText(10, 24, 255, 255, 255);
    formatText("XP=%d/%d GP=%.2f               CTRL-(S-L)-(1-9) to save or load,P(pool gold)", unit.xp,
               nextLevelThreshold(unit.xpLevel), unit.gold);
    drawShadowedText(10, 16, 255, 255, 255);
    formatText("U=%d SX=%d,SY=%d,SZ=%d S=%d    CTRL-B(castle),I(inventory and merchant),C(casting)",
               game.selectedUnit, game.viewX, game.viewY, game.viewLevel, game.worldSeed);
    drawShadowedText(10, 8, 255, 255, 255);
}

// The shadow goes under the first drawing of a line only: the green
// repeat of the selected member's line would lay it over the bars.
void drawPanelLine(int member, uint8_t r, uint8_t g, uint8_t b, bool shadow) {
    const Unit& unit = units[member];
    composeName(member);
    formatText("D%1d %s L%d", unit.level, nameBuffer, unit.xpLevel);
    if (shadow) drawText(panelX + 1, panelLineY(member) - 1, 0, 0, 0);
    drawTextPick(panelX, panelLineY(member), r, g, b, panelPickBase + member);
}

void drawMemberBars(int member) {
    const Unit& unit = units[member];
    const int hpRow = panelLineY(member) - 7;
    drawLine(panelX, hpRow, panelX + barLength, hpRow, 255, 0, 0);
    if (unit.condition == 0) drawLine(panelX, hpRow, barEnd(panelX, barLength, unit.hp, unit.maxHp), hpRow, 0, 255, 0);
    const int spRow = panelLineY(member) - 8;
    drawLine(panelX, spRow, panelX + barLength, spRow, 128, 128, 255);
    if (unit.condition == 0) drawLine(panelX, spRow, barEnd(panelX, barLength, unit.sp, unit.maxSp), spRow, 0, 0, 255);
}

bool pointerStrictlyInside(int x, int y) { return x > 0 && x < screenWidth && y > 0 && y < screenHeight; }

// No pause: holding the button keeps the view on the member.
void selectFromPanel() {
    if (!keyDown(vkMouseLeft) && !keyDown(vkMouseRight)) return;
    const int x = pointerX();
    const int y = pointerY();
    if (!pointerStrictlyInside(x, y)) return;
    const int32_t id = pickIdAt(x, y);
    if (id < panelPickBase || id >= panelPickBase + partySize) return;
    const int member = id - panelPickBase;
    const Unit& unit = units[member];
    // Ten columns in and seven rows up; the next frame's clamp pulls the
    // view back onto the level near an edge.
    game.viewX = unit.x - 10;
    game.viewY = unit.y - 7;
    game.viewLevel = unit.level;
    game.selectedUnit = member;
}
}  // namespace

void drawStatusAndPanel() {
    drawStatusLines();
    for (int member = 0; member < partySize; ++member) {
        drawPanelLine(member, 255, 255, 0, true);
        drawMemberBars(member);
    }
    // The selected unit's line once more in green; for a monster it lands
    // below the panel, usually off the screen.
    drawPanelLine(game.selectedUnit, 0, 255, 0, game.selectedUnit >= partySize);
    selectFromPanel();
}

void mapSelectionBlock() {
    if (!keyDown(vkMouseLeft)) return;
    const int x = pointerX();
    const int y = pointerY();
    if (!pointerStrictlyInside(x, y)) return;
    const int32_t id = pickIdAt(x, y);
    if (id < unitPickBase || id >= unitPickBase + selectableUnitPicks) return;
    game.selectedUnit = id - unitPickBase;
    units[game.selectedUnit].lastOrderFrame = static_cast<int32_t>(game.frameCounter);
}
