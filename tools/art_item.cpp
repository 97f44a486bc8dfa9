// Item pictures and the inventory decorations, 16 x 16, light from the upper
// left. Weapons lie on the diagonal, grip lower left and point upper right, so
// their lengths compare at a glance in the inventory grid.
#include <string>
#include <vector>

#include "tools/art.h"

namespace {

// The path for art drawn as rows of characters: checkedSprite turns the grid into the picture that
// is stored, and it gets the name along with the rows. It finishes before push_back runs, so if it
// throws, the sink is left as it was. The rows may be a temporary, as with the recolour calls
// below, because the grid is used up within this one call. The group name is fixed here, so
// entries of this file differ by name and picture alone.
void add(ArtSink& sink, const std::string& name, const Rows& rows) {
    sink.push_back({"bmp_item", name, checkedSprite(name, rows)});
}

// --- blades ------------------------------------------------------------

// A plain single-edged blade on a riveted wooden grip, no guard.
const Rows knife = {
    "................",
    "................",
    "................",
    "...........kk...",
    "..........kw4k..",
    ".........kw43k..",
    "........kw43k...",
    ".......kw43k....",
    "......kw43k.....",
    ".....kw43k......",
    "....k33kk.......",
    "...knbk.........",
    "..k4bk..........",
    ".knbk...........",
    "..kk............",
    "................",
};

// Short and double-edged, with a small gilt crossguard.
const Rows dagger = {
    "................",
    "................",
    "................",
    "................",
    "...........k....",
    "..........kwk...",
    ".........kw3k...",
    "........kw3k....",
    ".....k.kw3k.....",
    "....kykw3k......",
    ".....kykk.......",
    "....knkyk.......",
    "...knk.k........",
    "..kyk...........",
    "...k............",
    "................",
};

// The dagger's plan stretched. The lit edge w has seven pixels, from column 12 in row 3 down to
// column 6 in row 9, where the dagger has five. The gilt guard runs the other way, from column 3
// in row 8 to column 7 in row 12, so it crosses the blade at a right angle. The w lies on the
// upper left of the blade and the 3 on the lower right, which follows the light. Swapping them
// would make the blade look lit from below.
const Rows shortSword = {
    "................",
    "................",
    "............k...",
    "...........kwk..",
    "..........kw3k..",
    ".........kw3k...",
    "........kw3k....",
    "...k...kw3k.....",
    "..kyk.kw3k......",
    "...kykw3k.......",
    "....kykk........",
    "...knkyk........",
    "..knk.kyk.......",
    ".kyk...k........",
    "..k.............",
    "................",
};

// A slim parrying blade behind a broad gilt shell.
const Rows gauche = {
    "................",
    ".............k..",
    "............kwk.",
    "...........kw3k.",
    "..........kw3k..",
    ".....kk..kw3k...",
    "....kyykkw3k....",
    "...kyYykw3k.....",
    "..kyYyyo3k......",
    "..kyyyokk.......",
    "...kyok.........",
    "...knk..........",
    "..knk...........",
    ".kyk............",
    "..k.............",
    "................",
};

// The short sword's hilt moved one pixel left and one down, which frees room for a longer blade:
// nine w pixels against seven. The guard's first y goes from column 3, row 8 to column 2, row 9,
// and the other hilt pixels move with it. The pommel's outline now touches column 0 and row 15, so
// the hilt can't be pushed further into the corner without cutting the outline. The bastard sword
// gets its tenth w by using the top row and right column instead.
const Rows longSword = {
    "................",
    ".............k..",
    "............kwk.",
    "...........kw3k.",
    "..........kw3k..",
    ".........kw3k...",
    "........kw3k....",
    ".......kw3k.....",
    "..k...kw3k......",
    ".kyk.kw3k.......",
    "..kykw3k........",
    "...kykk.........",
    "..knkyk.........",
    ".knk.kyk........",
    "kyk...k.........",
    ".k..............",
};

// Longer still, with a hand-and-a-half grip and a steel guard.
const Rows bastardSword = {
    "..............k.",
    ".............kwk",
    "............kw3k",
    "...........kw3k.",
    "..........kw3k..",
    ".........kw3k...",
    "........kw3k....",
    ".......kw3k.....",
    "..k...kw3k......",
    ".k3k.kw3k.......",
    "..k3kw3k........",
    "...k3kk.........",
    "..kok3k.........",
    ".kbk.k3k........",
    "kbk...k.........",
    "3k..............",
};

// A bronze sickle-sword.
const Rows kopesh = {
    "........kkkk....",
    ".......kttttk...",
    "......ktoooook..",
    ".....ktonnnnonk.",
    ".....ktokkkknnk.",
    "....ktonk...knk.",
    "....ktok.....k..",
    "...ktonk........",
    "...kyyk.........",
    "..knbk..........",
    ".knbk...........",
    "knbk............",
    "kyk.............",
    ".k..............",
    "................",
    "................",
};

// A broad single edge that sweeps up to the point.
const Rows blade = {
    "................",
    ".............k..",
    "............kwk.",
    "...........kw4k.",
    "..........kw44k.",
    ".........kw44k..",
    "........kw433k..",
    ".......kw433k...",
    "...k..kw433k....",
    "..k3kkw433k.....",
    "...k3w433k......",
    "...kk333k.......",
    "..knkk3k........",
    ".knk..k.........",
    "k3k.............",
    ".k..............",
};

// The same with a glowing edge, gilt guard and a ruby.
const Rows bladeAmeliorated = {
    "................",
    ".............k..",
    "............kwk.",
    "...........kw4k.",
    "..........kw44k.",
    ".........kw44k..",
    "........kw43Qk..",
    ".......kw43Qk...",
    "...k..kw43Qk....",
    "..kykkw43Qk.....",
    "...kRw43Qk......",
    "...kkR3Qk.......",
    "..knkkyk........",
    ".knk..k.........",
    "kyk.............",
    ".k..............",
};

// The headsman's sword: broad, dark, with a square end and no point.
const Rows behead = {
    "...........k....",
    "..........k4kk..",
    "..........k222k.",
    "..........k422k.",
    ".........k422k..",
    "........k421k...",
    ".......k421k....",
    "......k421k.....",
    "..k..k421k......",
    ".k1kk421k.......",
    "..k1421k........",
    "..kk11k.........",
    ".kbkk1k.........",
    "kbk..k..........",
    "Rk..............",
    "k...............",
};

// A wide straight blade in a basket hilt.
const Rows broadSword = {
    ".............k..",
    "............kwk.",
    "............kw4k",
    "...........kw43k",
    "..........kw43k.",
    ".........kw43k..",
    "........kw43k...",
    ".......kw43k....",
    "...k..kw43k.....",
    "..k3kkw43k......",
    ".k34kw43k.......",
    ".k3k3kkk........",
    "..kn43k.........",
    ".knkkk..........",
    "k3k.............",
    ".k..............",
};

// A curved blade of polished horn.
const Rows horner = {
    "............kk..",
    "...........ktwk.",
    "..........ktwk..",
    ".........ktwk...",
    "........ktwok...",
    ".......ktwook...",
    "......ktwook....",
    ".....ktwook.....",
    ".....kwook......",
    "...kkbbkk.......",
    "..kbbkk.........",
    "..knk...........",
    ".knk............",
    "kbk.............",
    ".k..............",
    "................",
};

// A cleaver blade on a long shaft.
const Rows glaive = {
    "...........kk...",
    "..........kwwk..",
    ".........kw443k.",
    ".........kw433k.",
    ".........kw43k..",
    "..........k3k...",
    ".........k33k...",
    "........k3bk....",
    ".......knbk.....",
    "......knbk......",
    ".....knbk.......",
    "....knbk........",
    "...knbk.........",
    "..knbk..........",
    ".knbk...........",
    "knbk............",
};

// A curved blade with a knuckle bow.
const Rows saber = {
    ".............kk.",
    "...........kkwwk",
    ".........kkww33k",
    "........kww33kk.",
    ".......kw33kk...",
    "......kw3kk.....",
    ".....kw3k.......",
    "....kw3k........",
    "....kw3k........",
    "...kw3k.........",
    "..kkw3k.........",
    ".k33nk..........",
    "k3knk3k.........",
    "k3nnk3k.........",
    "k3nkk3k.........",
    "kn333k..........",
};

// The saber's outline pixel for pixel, so the two line up when one replaces the other. The steel
// hilt turns from 3 to y, and ten blade pixels in rows 3 to 9 turn to c. In rows 6 to 9 the c
// changes sides from row to row, standing for w in row 6, for 3 in row 7, and so on, which makes
// the glow flicker instead of reading as a plain stripe. The point and the foot of the blade stay
// steel. A change to the outline of one grid has to be made in the other too.
const Rows saberAmeliorated = {
    ".............kk.",
    "...........kkwwk",
    ".........kkww33k",
    "........kwwcckk.",
    ".......kwcckk...",
    "......kcckk.....",
    ".....kc3k.......",
    "....kwck........",
    "....kc3k........",
    "...kwck.........",
    "..kkw3k.........",
    ".kyynk..........",
    "kyknkyk.........",
    "kynnkyk.........",
    "kynkkyk.........",
    "knyyyk..........",
};

// A great curved cleaver of pale whalebone.
const Rows whaleBlade = {
    "...........kk...",
    ".........kkwwk..",
    ".......kkwwQ4k..",
    "......kww4443k..",
    ".....kw4443kk...",
    "....kw4443k.....",
    "...kw4443k......",
    "...k44q3k.......",
    "...k4q3k........",
    "..kqqkk.........",
    "..knk...........",
    ".knk............",
    "knk.............",
    "qk..............",
    "k...............",
    "................",
};

// Six pixels differ from the plain whale blade. Five become Q, one in each of rows 2 to 6, and run
// just inside the shaded lower right edge. In row 4, for example, w4443 becomes w44Q3. The sixth
// is the pommel in row 13, where q becomes y. The other q pixels, by the grip, stay as they are,
// so exchanging one letter for another throughout the plain grid would not give this picture.
const Rows whaleBladeAmeliorated = {
    "...........kk...",
    ".........kkwwk..",
    ".......kkwQQ4k..",
    "......kww44Q3k..",
    ".....kw44Q3kk...",
    "....kw44Q3k.....",
    "...kw44Q3k......",
    "...k44q3k.......",
    "...k4q3k........",
    "..kqqkk.........",
    "..knk...........",
    ".knk............",
    "knk.............",
    "yk..............",
    "k...............",
    "................",
};

// The longest blade, with a wide guard.
const Rows twoHandedSword = {
    "..............k.",
    ".............kwk",
    "............kw3k",
    "...........kw3k.",
    "..........kw3k..",
    ".........kw3k...",
    "........kw3k....",
    ".......kw3k.....",
    "k.....kw3k......",
    "3k...kw3k.......",
    "k3k.kw3k........",
    ".k3kw3k.........",
    "..k3kk..........",
    ".kbk3k..........",
    "k3k.k3k.........",
    "3k...k3k........",
};

// One grip between two blades.
const Rows twoBladedSword = {
    "................",
    ".............k..",
    "............kwk.",
    "...........kw3k.",
    ".......k..kw3k..",
    "......k3kkw3k...",
    ".......k3w3k....",
    ".......kn3k.....",
    "...k..knkk3k....",
    "..k3kknk..k.....",
    "...k3n3k........",
    "...kw3k.........",
    "..kw3k3k........",
    ".kw3k.k.........",
    "..kk............",
    "................",
};

// The plain two-bladed sword with both guards gilt and three Q pixels on the shaded side of each
// blade, in rows 4 to 6 and 11 to 13. Two 3 pixels stay steel: the one in row 3 near the upper
// point and the one in row 10 where the lower blade meets its guard. The outline is unchanged, so
// the two grids should be edited as a pair.
const Rows twoBladedSwordAmeliorated = {
    "................",
    ".............k..",
    "............kwk.",
    "...........kw3k.",
    ".......k..kwQk..",
    "......kykkwQk...",
    ".......kywQk....",
    ".......knyk.....",
    "...k..knkkyk....",
    "..kykknk..k.....",
    "...kyn3k........",
    "...kwQk.........",
    "..kwQkyk........",
    ".kwQk.k.........",
    "..kk............",
    "................",
};

// --- blunt weapons and staves ------------------------------------------

// A square hammer head across the haft.
const Rows maul = {
    "................",
    "................",
    "........kk......",
    ".......kw3k.....",
    "......kw433k....",
    "......k44433k...",
    ".......k44433k..",
    ".......kk44433k.",
    "......knkk4442k.",
    ".....knbk.k42k..",
    "....knbk...kk...",
    "...knbk.........",
    "..knbk..........",
    ".knbk...........",
    "knbk............",
    ".kk.............",
};

// A ball with seven spikes, each a single w pixel closed in by k. The outline around a spike is
// what makes it stand out from the ball, since w directly beside the 4 would read as a highlight.
// The ball has its 4 pixels at the upper left and 3 elsewhere, which gives it its roundness. A
// single 3 in row 8 is the collar that joins it to the haft. From row 10 down the haft matches the
// mace and war mace exactly, so only the heads tell the three apart.
const Rows morningstar = {
    "................",
    ".........k..k...",
    "........kwkkwk..",
    ".......kk433kk..",
    "......kw44333wk.",
    ".......k4333kk..",
    "......kwk333kwk.",
    ".......kkkwk.k..",
    ".......k3kk.....",
    "......knk.......",
    ".....knbk.......",
    "....knbk........",
    "...knbk.........",
    "..knbk..........",
    ".knbk...........",
    "..kk............",
};

// A flanged head.
const Rows mace = {
    "................",
    "................",
    ".........k......",
    "........kwk.....",
    "........k4kkk...",
    ".......k4w433k..",
    "........k433k...",
    "........kk3k....",
    ".......knkk.....",
    "......knbk......",
    ".....knbk.......",
    "....knbk........",
    "...knbk.........",
    "..knbk..........",
    ".knbk...........",
    "..kk............",
};

// Heavier, spiked and banded in gold.
const Rows warMace = {
    ".............k..",
    "..........k.kwk.",
    ".........kwk.k..",
    "........k4y4kk..",
    ".......kw4w43wk.",
    "........k4433k..",
    "........k4y3k...",
    "........kk3k....",
    ".......kykk.....",
    "......kybk......",
    ".....knbk.......",
    "....knbk........",
    "...knbk.........",
    "..knbk..........",
    ".knbk...........",
    "..kk............",
};

// The shaft has three tones across, o, n and b from light to dark, where the weapon hafts have
// only n and b. That makes it one pixel thicker, five columns with its outline against four. From
// row 5 to row 14 the same five characters step one column left per row. In row 15 the next step
// would leave the grid, so the o is dropped and the k takes column 0 to close the foot.
const Rows staff = {
    "............kk..",
    "...........kotk.",
    "..........kotnk.",
    "..........ktnk..",
    "..........konk..",
    ".........konbk..",
    "........konbk...",
    ".......konbk....",
    "......konbk.....",
    ".....konbk......",
    "....konbk.......",
    "...konbk........",
    "..konbk.........",
    ".konbk..........",
    "konbk...........",
    "knbk............",
};

// Steel with a ruby at the head.
const Rows rod = {
    "................",
    "................",
    "...........k....",
    "..........kRk...",
    ".........kRpRk..",
    ".........kkRk...",
    "........k4yk....",
    ".......k4y2yk...",
    "......k432kk....",
    ".....k432k......",
    "....k432k.......",
    "...k432k........",
    "..k432k.........",
    "..k32k..........",
    ".kyyk...........",
    "..kk............",
};

// A thin wand that sparkles at the tip.
const Rows wand = {
    "................",
    "..........k.....",
    ".........kYk....",
    "........kkYkk...",
    ".......kYYwYYk..",
    "........kkYkk...",
    ".........kYk....",
    "........ktk.....",
    ".......ktok.....",
    "......ktok......",
    ".....ktok.......",
    "....ktok........",
    "...ktok.........",
    "..knkk..........",
    "...k............",
    "................",
};

// --- axes --------------------------------------------------------------

const Rows handAxe = {
    "................",
    "................",
    ".........k......",
    "........k4k.....",
    ".......kw43k....",
    "......kw443k....",
    ".......k433k....",
    "........k3k.....",
    ".......knk......",
    "......knbk......",
    ".....knbk.......",
    "....knbk........",
    "...knbk.........",
    "..knbk..........",
    "...kk...........",
    "................",
};

// The hand axe's haft on the same diagonal, one row longer at the foot, under a larger head. The
// head starts in row 0 instead of row 2, and its widest row holds five pixels inside the outline,
// w4433, against four, w443. The cutting edge faces the upper left, so it takes the w, and the
// tones darken from there towards the haft.
const Rows axe = {
    "..........k.....",
    ".........kwk....",
    "........kw4k....",
    ".......kw443k...",
    "......kw4433k...",
    ".......k4433k...",
    "........k33k....",
    "........kn3k....",
    ".......knbk.....",
    "......knbk......",
    ".....knbk.......",
    "....knbk........",
    "...knbk.........",
    "..knbk..........",
    ".knbk...........",
    "..kk............",
};

// Two bits on a wooden haft; the iron ones on a steel haft, the finer ones trimmed in gold and set with a ruby.
const Rows battleAxe = {
    ".......kk.......",
    "......kw4k......",
    ".....kw443k.....",
    "....kw4433k.k...",
    "....k4433k.knk..",
    ".....k33k.knb3k.",
    "......kk.knb433k",
    "........knb4433k",
    ".......knbk4332k",
    "......knbk.k32k.",
    ".....knbk...kk..",
    "....knbk........",
    "...knbk.........",
    "..knbk..........",
    ".knbk...........",
    "knbk............",
};

// The battle axe with n changed to 3 and b to 2 throughout, and nothing else touched: row 10,
// .....knbk...kk.., becomes .....k32k...kk... The bits use neither n nor b, so they come out the
// same. The haft now shares its tones with the lower right bit, and where the two touch, in rows 5
// to 7, no outline parts them. A change to the bits belongs in both grids.
const Rows ironBattleAxe = {
    ".......kk.......",
    "......kw4k......",
    ".....kw443k.....",
    "....kw4433k.k...",
    "....k4433k.k3k..",
    ".....k33k.k323k.",
    "......kk.k32433k",
    "........k324433k",
    ".......k32k4332k",
    "......k32k.k32k.",
    ".....k32k...kk..",
    "....k32k........",
    "...k32k.........",
    "..k32k..........",
    ".k32k...........",
    "k32k............",
};

// Three gold pixels are added to each bit, in two different ways. On the upper left bit the y
// takes the place of the outline in rows 1 to 3 and a new k is set outside it, so the axe grows
// one pixel that way. The lower right bit already has its outline in column 15 and can't grow, so
// there the y replaces steel inside it: 433 becomes 4y3 in row 6.
const Rows ironOrderedBattleAxe = {
    "......kkk.......",
    ".....kyw4k......",
    "....kyw443k.....",
    "...kyw4433k.k...",
    "....k4433k.k3k..",
    ".....k33k.k323k.",
    "......kk.k324y3k",
    "........k3244y3k",
    ".......k32k4332k",
    "......k32k.ky2k.",
    ".....k32k...kk..",
    "....k32k........",
    "...k32k.........",
    "..k32k..........",
    ".k32k...........",
    "k32k............",
};

// Five pixels differ from the ordered axe. The ruby fills the gap between the two bits with R at
// columns 9 and 10 of row 5 and p at column 9 of row 6. Two extra k pixels, at column 10 of row 4
// and column 8 of row 6, close the outline around it. Without them the stone would touch the
// background.
const Rows ironRubiouxBattleAxe = {
    "......kkk.......",
    ".....kyw4k......",
    "....kyw443k.....",
    "...kyw4433k.k...",
    "....k4433kkk3k..",
    ".....k33kRR323k.",
    "......kkkp324y3k",
    "........k3244y3k",
    ".......k32k4332k",
    "......k32k.ky2k.",
    ".....k32k...kk..",
    "....k32k........",
    "...k32k.........",
    "..k32k..........",
    ".k32k...........",
    "k32k............",
};

// --- armour ------------------------------------------------------------

const Rows leatherArmor = {
    "...kkk....kkk...",
    "..koook..knnbk..",
    ".koooookknnnbbk.",
    ".koonnnnkknnbbk.",
    ".koonnnntnnnbbk.",
    ".koonnnntnnnbbk.",
    ".koonnnntnnnbbk.",
    ".koonnnntnnnbbk.",
    "..konnnntnnnbk..",
    "..konnnntnnnbk..",
    "..konnnntnnnbk..",
    "..kbbbbyybbbbk..",
    "..konnnnnnnnbk..",
    "..konknnnnknbk..",
    "..konknnnnknbk..",
    "...kk.kkkk.kk...",
};

// Leather set with steel rivets.
const Rows studdedLeatherArmor = {
    "...kkk....kkk...",
    "..koook..knnbk..",
    ".koooookknnnbbk.",
    ".koo4nn4kk4nb4k.",
    ".koonnnnnnnnbbk.",
    ".koonnnnnnnnbbk.",
    ".koo4nn4nn4nb4k.",
    ".koonnnnnnnnbbk.",
    "..konnnnnnnnbk..",
    "..ko4nn4nn4nbk..",
    "..konnnnnnnnbk..",
    "..kbbbb33bbbbk..",
    "..ko4nn4nn4nbk..",
    "..konknnnnknbk..",
    "..konknnnnknbk..",
    "...kk.kkkk.kk...",
};

// A grey mesh of rings.
const Rows chainMail = {
    "...kkk....kkk...",
    "..k434k..k232k..",
    ".k43433kk23232k.",
    ".k343423kk2323k.",
    ".k434332323232k.",
    ".k343423232323k.",
    ".k434332323232k.",
    ".k343423232323k.",
    "..k3433232323k..",
    "..k4342323232k..",
    "..k3433232323k..",
    "..knnnnnnnnnnk..",
    "..k3433232323k..",
    "..k43k2323k32k..",
    "..k34k3232k23k..",
    "...kk.kkkk.kk...",
};

// Overlapping bronze scales.
const Rows scaleArmorB = {
    "...kkk....kkk...",
    "..knOOk..knnOk..",
    ".kYyOnYkknyyOnk.",
    ".kOOnnOOkkOOnnk.",
    ".kOnYyOnyyOnyyk.",
    ".knnOOnnOOnnOOk.",
    ".kYyOnYyOnyyOnk.",
    ".kOOnnOOnnOOnnk.",
    "..knYyOnyyOnyk..",
    "..knOOnnOOnnOk..",
    "..kyOnYyOnyyOk..",
    "..knnnnnnnnnnk..",
    "..knYyOnyyOnyk..",
    "..knOknnOOknOk..",
    "..kyOkYyOnkyOk..",
    "...kk.kkkk.kk...",
};

// Bright polished steel.
const Rows plateArmor = {
    "...kkk....kkk...",
    "..k444k..k333k..",
    ".k444w4kk33333k.",
    ".k44ww44kk3333k.",
    ".kw4w444w33333k.",
    ".kw4w444w33333k.",
    ".k44w444w33333k.",
    ".k44w444w33222k.",
    "..k44444w3322k..",
    "..k44444w3322k..",
    "..k44444w3322k..",
    "..k2222222222k..",
    "..k4444443322k..",
    "..k44k4443k22k..",
    "..k44k4443k22k..",
    "...kk.kkkk.kk...",
};

// Heavier, darker steel with gilt rivets.
const Rows fullPlateArmor = {
    "...kkk....kkk...",
    "..kw43k..k243k..",
    ".kw4433kk24332k.",
    ".k443333kk3322k.",
    ".kwyy333w22yy2k.",
    ".kw3w333w22222k.",
    ".k33w333w22222k.",
    ".k33w333w22111k.",
    "..k33333w2211k..",
    "..k33333w2211k..",
    "..k33333w2211k..",
    "..k3333yy3333k..",
    "..k3333332211k..",
    "..k3yk3332k1yk..",
    "..k33k3332k11k..",
    "...kk.kkkk.kk...",
};

// Violet plate with a glowing seam and a jewel, sparks about it.
const Rows magicArmor = {
    "Q..kkk....kkk...",
    "..kVVVk..kvvvk.Y",
    ".kVcVVVkkvvvvvk.",
    ".kVVVVVVkkvvvvk.",
    ".kVcVVVVQVvvvvk.",
    ".kVVVVVQYQvvvvk.",
    ".kVVVVVVQVvvvvk.",
    ".kVVVVVVQvvvvvk.",
    "..kVVVVVQvvvvk..",
    "Y.kVVVVVQvvvvk..",
    "..kVVVVVQvvvvk.Q",
    "..kQQQQQQQQQQk..",
    "..kVVVVVVvvvvk..",
    "..kVVkVVVvkvvk..",
    "..kVVkVVVvkvvk.Y",
    "...kk.kkkk.kk...",
};

// --- potions, bags and robes: one drawing each, recoloured ----------

// A round flask; the liquid is drawn in p R r (light, mid, dark).
const Rows potion = {
    ".......kk.......",
    "......kook......",
    "......knbk......",
    ".....k4ww4k.....",
    "......kw4k......",
    ".....k4w43k.....",
    "....k4wpp34k....",
    "...k4wpRRRR3k...",
    "..k4wpRRRRRR3k..",
    "..k4pRRRRRRR3k..",
    "..k4RRRRRRRr3k..",
    "..k4RRRRRRrr3k..",
    "...k3RRRrrr3k...",
    "....k333333k....",
    ".....kkkkkk.....",
    "................",
};

// A leather sack tied with a yellow cord.
const Rows bag = {
    "......k..k......",
    ".....kokkok.....",
    "......kook......",
    ".....kbnnbk.....",
    "....kyyyyyyk....",
    ".....konnbk.....",
    "....konnnnbk....",
    "...konnnnnnbk...",
    "..konnnnnnnnbk..",
    "..kotnnnnnnnbk..",
    ".kotnnnnnnnnnbk.",
    ".konnnnnnnnnbbk.",
    ".konnnnnnnnbbbk.",
    "..kbbbbbbbbbbk..",
    "...kkkkkkkkkk...",
    "................",
};

// A hooded robe; cloth in c u B (light, mid, dark), trim in y.
const Rows robe = {
    "......kkkk......",
    ".....kuuuuk.....",
    "....kcukkuBk....",
    "...kkcukkuBk....",
    "..kcuuukuuuBk...",
    ".kccuuuyuuuBBk..",
    "kccuuuuuuuuuBBk.",
    "kcukcuuuuuuBkuBk",
    "kyykcuuuuuuBkyyk",
    ".kkkcuuuuuuBkkk.",
    "..kcuuuuuuuuBk..",
    "..kcuuuuuuuuBk..",
    ".kcuuuuuuuuuuBk.",
    ".kcuuuuuuuuuuBk.",
    ".kyyyyyyyyyyyyk.",
    "..kkkkkkkkkkkk..",
};

// --- the inventory slot and the selection brackets -----------------

// A recessed dark slot, opaque so that every item sits on the same ground
// and the whole slot answers the pointer.
const Rows socket = {
    "4444444444444442",
    "4kkkkkkkkkkkkk32",
    "4k11111111111132",
    "4k11111111111132",
    "4k11111111111132",
    "4k11111111111132",
    "4k11111111111132",
    "4k11111111111132",
    "4k11111111111132",
    "4k11111111111132",
    "4k11111111111132",
    "4k11111111111132",
    "4k11111111111132",
    "4k11111111111132",
    "4k33333333333332",
    "2222222222222222",
};

}  // namespace

// Appends the whole set to the sink without clearing it or looking for names already there, so a
// second call on the same sink would add everything again. The blank picture has no rows to check,
// so it is pushed directly and skips add. No pixel of it is set, which means it relies on a new
// Picture starting out transparent.
void addItemArt(ArtSink& sink) {
    // Nothing at all: drawn over the slot of every empty inventory row.
    sink.push_back({"bmp_item", "blank", Picture(16, 16)});
    // Grid and name are paired by hand from here on. A new item needs both its rows above and a
    // line here, as a grid without a line is never put in the sink.
    add(sink, "item_knife", knife);
    add(sink, "item_dagger", dagger);
    add(sink, "item_short_sword", shortSword);
    add(sink, "item_gauche", gauche);
    add(sink, "item_long_sword", longSword);
    add(sink, "item_bastard_sword", bastardSword);
    add(sink, "item_kopesh", kopesh);
    add(sink, "item_blade", blade);
    // Drawn as its own grid because the 3 of the plain blade turns into Q, y or R depending on
    // where it stands, which a letter-for-letter recolour can't express.
    add(sink, "item_blade_ameliorated", bladeAmeliorated);
    add(sink, "item_behead", behead);
    add(sink, "item_broad_sword", broadSword);
    add(sink, "item_horner", horner);
    add(sink, "item_glaive", glaive);
    add(sink, "item_saber", saber);
    add(sink, "item_saber_ameliorated", saberAmeliorated);
    add(sink, "item_whale_blade", whaleBlade);
    add(sink, "item_whale_blade_ameliorated", whaleBladeAmeliorated);
    // Eleven w pixels along the edge against ten on the bastard sword, and a guard of seven pixels
    // that runs off the grid at the left and bottom.
    add(sink, "item_two_handed_sword", twoHandedSword);
    add(sink, "item_two_bladed_sword", twoBladedSword);
    add(sink, "item_two_bladed_sword_ameliorated", twoBladedSwordAmeliorated);
    add(sink, "item_bag", bag);
    // The letters pair up by position: t to w, o to c, n to u, b to B. Row 10, .kotnnnnnnnnnbk.,
    // becomes .kcwuuuuuuuuuBk.. The cord's y and the outline's k are not listed and so keep their
    // colours.
    add(sink, "item_blue_bag", recolour(bag, "tonb", "wcuB"));
    add(sink, "item_maul", maul);
    add(sink, "item_morningstar", morningstar);
    add(sink, "item_mace", mace);
    add(sink, "item_war_mace", warMace);
    add(sink, "item_staff", staff);
    add(sink, "item_rod", rod);
    add(sink, "item_wand", wand);
    add(sink, "item_hand_axe", handAxe);
    add(sink, "item_axe", axe);
    add(sink, "item_battle_axe", battleAxe);
    add(sink, "item_iron_battle_axe", ironBattleAxe);
    add(sink, "item_iron_ordered_battle_axe", ironOrderedBattleAxe);
    add(sink, "item_iron_rubioux_battle_axe", ironRubiouxBattleAxe);
    add(sink, "item_potion_red", potion);
    // Only the three liquid letters change. The glass in w, 4 and 3 and the stopper in o, n and b
    // stay the same in the green, blue and yellow flasks too. Row 10, ..k4RRRRRRRr3k.., becomes
    // ..k4gggggggG3k...
    add(sink, "item_potion_green", recolour(potion, "pRr", "lgG"));
    add(sink, "item_potion_blue", recolour(potion, "pRr", "cuB"));
    add(sink, "item_potion_yellow", recolour(potion, "pRr", "YyO"));
    // The new letters are also those of the glass, so liquid and flask share their tones: row 8,
    // ..k4wpRRRRRR3k.., becomes ..k4ww4444443k... The result can't be recoloured further, since
    // the liquid no longer has letters of its own.
    add(sink, "item_potion_white", recolour(potion, "pRr", "w43"));
    add(sink, "item_blue_robe", robe);
    // The y is left out of the list, so the red robe keeps the yellow trim of the blue one.
    add(sink, "item_red_robe", recolour(robe, "cuB", "pRr"));
    // Here y is listed as well, so the trim turns to w along with the cloth: row 8,
    // kyykcuuuuuuBkyyk, becomes kwwk43333332kwwk.
    add(sink, "item_gray_robe", recolour(robe, "cuBy", "432w"));
    // The seven armours share one outline, down to the collar and the splits at the hem, and
    // differ in what fills it. A change to the cut has to be made in all seven grids.
    add(sink, "item_leather_armor", leatherArmor);
    add(sink, "item_studded_leather_armor", studdedLeatherArmor);
    add(sink, "item_chain_mail", chainMail);
    add(sink, "item_scale_armor_b", scaleArmorB);
    add(sink, "item_plate_armor", plateArmor);
    add(sink, "item_full_plate_armor", fullPlateArmor);
    // The only armour with pixels outside the shared outline: five single sparks in columns 0 and
    // 15.
    add(sink, "item_magic_armor", magicArmor);
    // Stored in the same group as the items, though it is the ground beneath them. The sunken look
    // comes from the inner edge, k along the top and left where the rim throws shade and 3 along
    // the bottom and right where light falls, around a field of 12 x 12. Turning these round would
    // make the slot bulge.
    add(sink, "socket", socket);
}
