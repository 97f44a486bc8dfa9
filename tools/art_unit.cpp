// Creatures of the dungeon and the party's mage, 16 x 16, light from the
// upper left, every silhouette outlined in ink so it reads on a dark floor.
#include <string>
#include <vector>

#include "tools/art.h"

namespace {

// Holds the creature sprites as text and appends them to the caller's sink under "bmp_unit". Each
// sprite is a block of sixteen strings of sixteen characters, top row first, where a letter picks
// a palette colour, 'k' is the ink and '.' is the empty ground. addUnitArt() pairs each block with
// its name, and this helper turns the text into a picture through checkedSprite(), which gets the
// name as well. Two fire breeds have no block of their own: recolour() derives them from the
// serpent and the beatle. A new sprite therefore needs both a block and a line in addUnitArt().
void add(ArtSink& sink, const std::string& name, const Rows& rows) {
    sink.push_back({"bmp_unit", name, checkedSprite(name, rows)});
}

// --- vermin and beasts -------------------------------------------------

const Rows giantRat = {
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "...kk...........",
    "..kpSk.kkkkk....",
    ".k433kk444443k..",
    "k4R3334443333k..",
    "kp33333333332k..",
    ".kk3333333222k.k",
    "...k22k2222kk.kp",
    "...kSk.kSk..kpk.",
    "....k...kkkkpk..",
    "..........kkk...",
};

// The light shows in the letters: 'l' and 'w' follow the upper left edge, 'g' fills the middle and
// 'G' lies along the right and the bottom. Case matters, since 'g' and 'G' are different colours.
// The eyes are the two pairs of 'k' in the sixth and tenth columns, counting from zero.
const Rows greenSlime = {
    "................",
    "................",
    "................",
    "................",
    "................",
    "......kkkk......",
    "....kkllggkk....",
    "...klwlggggGk...",
    "..klwlggggggGk..",
    "..klggkgggkgGk..",
    ".klgggkgggkggGk.",
    ".kgggggggggggGk.",
    "kggglgggggggGGGk",
    "kGgggggggggGGGGk",
    ".kGGGGGGGGGGGGk.",
    "..kkkkkkkkkkkk..",
};

// The coat runs from 't' through 'o' to 'n', lit edge to shaded edge, in the same way as the
// greens of the slime. The single 'b' at the far left is the nose, and the lone 'k' inside the
// head is the eye.
const Rows dog = {
    "................",
    "................",
    "................",
    "....kkkk........",
    "...ktonnk.....k.",
    "..ktooonk....ktk",
    ".kkokonnk....kok",
    "kbtoooonkkkkkkok",
    "konnooottttttook",
    ".kkkkoooooooonk.",
    "....knooooooonk.",
    ".....knnnnnnnnk.",
    ".....koknkkoknk.",
    ".....koknkkoknk.",
    ".....ktknkktknk.",
    "......k.k..k.k..",
};

// A bigger, leaner hound: dark coat, bristling back, red eyes and fangs.
const Rows gorDog = {
    "................",
    "................",
    "..k.k...........",
    ".k2k2k..........",
    ".k222k..k.k.k...",
    "k2R22k.k2k2k2k..",
    "k22222kk2222k.k.",
    "kw2222222222k2k.",
    "kkwk1222222212k.",
    "..kk1222222221k.",
    "...k12222112k1k.",
    "...k1kkkk11k....",
    "...k1k...k1k....",
    "..k11k..k11k....",
    "..k4k...k4k.....",
    "..kk....kk......",
};

// The body uses only 'g', 'l' and 'G', and addUnitArt() swaps exactly these three for the fire
// breed. A further body letter added here would keep its old colour there unless the recolour
// strings grow with it. The tongue is 'R', which the swap does not touch, so both breeds share it.
const Rows serpent = {
    "................",
    "................",
    "....kkk.........",
    "...kgllk........",
    "..kglkgk........",
    "..kgggGk........",
    ".kRkkgGk........",
    "..R.kgGk........",
    "....kggGk.......",
    ".....kggGk......",
    "...kkkkggGkkk...",
    "..kglllgggggGk..",
    ".kglkkkkkkkgGGk.",
    ".kgGk....kkgGGk.",
    "..kgGGGGGGGGGk..",
    "...kkkkkkkkkk...",
};

// The cap is 'V' with 'w' spots and turns to 'v' along its lower edge, the side away from the
// light. A column of '.' keeps the small mushroom apart from the large stalk; filling it would
// merge the two silhouettes.
const Rows fungus = {
    "................",
    "................",
    "....kkkkkk......",
    "..kkVVwVVVkk....",
    ".kVwwVVVVVwVk...",
    ".kVVVVVwVVVVvk..",
    "kVVwVVVVVVVVvk..",
    "kvvVVVVVVVvvvk..",
    ".kkvvvvvvvvkk...",
    "...kkttttkk.kkk.",
    ".....ktttk.kVwVk",
    ".....ktttk.kvVvk",
    ".....ktttok.kkk.",
    ".....ktttok.ktk.",
    "....ktttoook.ktk",
    "....kkkkkkkk.kkk",
};

// Seen from above: shell, head and six legs.
const Rows beatle = {
    "................",
    "....3......3....",
    ".....3.kk.3.....",
    "......kqqk......",
    "...3.kqQqqk.3...",
    "....3kkkkkk3....",
    "...kQcqkkqqBk...",
    "333kcqqkkqqBk333",
    "...kcqqkkqqBk...",
    "...kqqqkkqqBk...",
    "333kqqqkkqBBk333",
    "...kqqqkkqBBk...",
    "....kqqkkqBk....",
    "..33.kkkkkk.33..",
    ".3............3.",
    "................",
};

// The legs are bare '3' pixels, one wide and without ink around them, so their colour alone has to
// stand out from the floor. The red mark on the abdomen is a plus of five 'R' pixels centred on
// row 11, column 8, counting from zero; the two 'R' pixels higher up are the eyes.
const Rows giantSpider = {
    "................",
    "..3..........3..",
    ".3.3...kk...3.3.",
    ".3..3.k12k.3..3.",
    "3....3k21k3....3",
    "3..333kRRk333..3",
    ".33..3k11k3..33.",
    "...33k1221k33...",
    "..3.k122221k.3..",
    ".3.k12221221k.3.",
    ".3.k1222R211k.3.",
    "3..k122RRR11k..3",
    "3..k1222R111k..3",
    "....k121111k....",
    ".....kk11kk.....",
    ".......kk.......",
};

// The plated back is a chequer: 'O' and 'n' alternate along two neighbouring rows, and the second
// row is shifted by one, so column 8 is 'n' in the upper row and 'O' in the lower. An edit to one
// of these rows has to keep that shift or the pattern turns into stripes.
const Rows rustMonster = {
    "................",
    "..k......k......",
    "...k....k.......",
    "...kOk.kOk......",
    "....kkkkk.......",
    "...kooOOOkkkkk..",
    "..ktkoooOnnnnnk.",
    ".koOookOnOnOnOnk",
    ".koooookOnOnOnOk",
    "..kknookOOOOOOOk",
    "....kknnnnnnnnk.",
    "....kbk.kbk.kbk.",
    "....kbk.kbk.kbk.",
    "...kbbk.kbkkbbk.",
    "...kkk..kk.kkk..",
    "................",
};

// Rising out of the ground in rings.
const Rows giantWorm = {
    "................",
    "....kkkk........",
    "...kpppSk.......",
    "..kpkkkpSk......",
    "..kRkRRkSk......",
    "..kpkkkpSk......",
    "...kppSSk.......",
    "...kSpSSk.......",
    "....kpppSk......",
    "....kSpSSk......",
    ".....kpppSk.....",
    ".....kSpSSSk....",
    "....kppppSSSk...",
    "..kkbnpppSSSnkk.",
    ".kbnnnnnnnnnnnbk",
    "..kkkkkkkkkkkkk.",
};

// The block looks see-through but has no '.' inside its outline, so the floor never shows through
// it. The effect is painted: 'Q' is the lit jelly, 'q' the shaded right side and bottom, and the
// 'w', '4' and 'k' pixels in the middle are the things caught inside.
const Rows gelatinousCube = {
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    ".kQQQQQQQQQQQqk.",
    ".kQwQQQQQQQQqqk.",
    ".kQQQQQQQQQQqqk.",
    ".kQQQQk4wkQQqqk.",
    ".kQQQk4w4wkQqqk.",
    ".kQQQkkw4kkqqqk.",
    ".kQQQQw4w4Qqqqk.",
    ".kQQ4QQQQQqqq3k.",
    ".kQQw44QQQqqqqk.",
    ".kQQQQQQqqqqqqk.",
    ".kqqqqqqqqqqqqk.",
    "..kkkkkkkkkkkkk.",
    "................",
};

// A white bear on all fours.
const Rows polarGeer = {
    "................",
    "................",
    "................",
    "................",
    "...kk.kk........",
    "..kw4kw4k.......",
    ".kwwwwwww4kkkk..",
    "kwwkwwwww4wwwwk.",
    "kwwwwwwwwwwwww4k",
    "k1kwwwwwwwwwww4k",
    ".kkwwwwwwwwww44k",
    "...kwwwwww44444k",
    "...kw4wkkkk4k44k",
    "...kw4k...kw4k4k",
    "..kww4k..kww4kk.",
    "..kkkk...kkkk...",
};

// The feelers are plain ink lines with no fill. All the rest is 'g', 'l' and 'G', the same three
// letters as the serpent's body, so the serpent's recolour strings would cover this sprite
// completely too.
const Rows mantis = {
    "..k.....k.......",
    "...k...k........",
    "...kkkkkk.......",
    "..kglkkglk......",
    "...kglllk.......",
    "....kgGk..kk....",
    "..kk.kgkkklgk...",
    ".klgkkgglgkk....",
    ".kk.kglgkGk.....",
    "....kglgk.......",
    "....kgllgk......",
    "....kglgGGk.....",
    "...kk.kgGGGk....",
    "..kgk..kgGGGk...",
    ".kgk.kgk.kGGk...",
    ".kk..kk...kk....",
};

// --- people and brutes -------------------------------------------------

const Rows goblin = {
    "................",
    "................",
    "................",
    "................",
    ".kk..kkkkk..kk..",
    ".klkkllllgkkgk..",
    "..kllRllRlgGk...",
    "...kllllllgk....",
    "....kkgggkk.k...",
    "...klkbnnbkk4k..",
    "..klgknnnnbk4k..",
    "..kgkbnnnnbkok..",
    "...k.kbnnbkgGk..",
    ".....kgkkgGk....",
    "....kgGk.kgGk...",
    "....kkk...kkk...",
};

// Squat blue-skinned spear carrier with a bone necklace.
const Rows nabos = {
    "..............k.",
    ".............k4k",
    ".............k3k",
    "................",
    ".....kkkkk...kn.",
    "....kcuuuuk..kn.",
    "...kcyucyuuk.kn.",
    "...kcuuuuuBk.kn.",
    "..kkkuwkwuBkkkn.",
    ".kcukkBBBkkuukn.",
    ".kuk4w4w4w4kBkn.",
    ".kuknnnnnnnkBkn.",
    "..kknbnnbnnk.kn.",
    "....kuBkkuBk.kn.",
    "...kcuBk.kuBkkn.",
    "...kkkk...kkk.k.",
};

// The two 'w' pixels at the ends of the mouth are the tusks, and the ink between them is the mouth
// itself. Skin is 'g' with 'G' on the right, while the harness uses 'n' edged with 'b', which
// keeps clothing and skin apart without extra ink.
const Rows orc = {
    "................",
    "......kkkk......",
    ".....kgggGk.....",
    "....kgRggRGk....",
    "....kgggggGk....",
    "....kwkkkwGk....",
    "...kkgggggkkk...",
    "..kbnbnnnnbnbk..",
    ".kgknnn3nnnkGk..",
    ".kgkbnnnnnnbkGk.",
    ".kgkkbbbbbbkkGk.",
    ".k4kkbnkknbkkok.",
    "..k4kgGk.kgGkkok",
    "..k4kgGk.kgGk.kk",
    "...kbbbk.kbbbk..",
    "....kkk...kkk...",
};

// The axe shaft is the 'n' in the last column, so it has ink on its left side only; there is no
// column left for the other side. Moving the figure to the right would cut the shaft off. The
// beard is the mass of 'O', with one 'y' as an ornament.
const Rows dwarf = {
    "................",
    "................",
    "......kkkk...kk.",
    ".....k4443k.k44k",
    "....k44w433kk3k.",
    "....k3333332kkk.",
    "....kkssssskk.kn",
    "....kOsksksOk.kn",
    "...kOOOOOOOOOkkn",
    "..knkOOyOOOOkskn",
    "..knkkOOOOOknkkn",
    "..knn3kOOOk3nnkn",
    "..kkkbkbbbkbkk.k",
    "....kbbk.kbbk...",
    "...kbbbk.kbbbk..",
    "...kkkk...kkkk..",
};

// Size is told by the rows in use. The ogre fills all sixteen, while the goblin leaves its top
// four blank and stands twelve high. Both have their feet on the last row, so they share a ground
// line.
const Rows ogre = {
    "......kkkk......",
    ".....ktoooko....",
    "....ktkootok....",
    "....ktRooRok....",
    "....ktooooonk...",
    "...kkkwokwokkk..",
    "..ktoooooooooonk",
    ".ktoooootoooonkb",
    ".kokbnnnnnnnknkn",
    ".kokbnnnnnnnkoko",
    ".tokbbbnnbbbkobn",
    ".kkkbnnnnnnnkkbn",
    "...kookkkoonk.kb",
    "...kook...kook..",
    "..koonk...konnk.",
    "..kkkk.....kkkk.",
};

// Horns, eyes and outer arms mirror each other about the middle of the picture, column c against
// column 15 - c: the eyes are at 6 and 9. Only the shading breaks the symmetry, with 'n' towards
// the lit left and 'b' towards the right.
const Rows minotor = {
    "..kk........kk..",
    ".kwk........kwk.",
    ".k4kk.kkkk.kk4k.",
    "..k44knnnnk44k..",
    "....knRnnRnk....",
    "....knnnnnnk....",
    "....kbtttbbk....",
    "...kknkttkbkk...",
    "..knnnnnnnnbbk..",
    ".knkknnnnnbkkbk.",
    ".knk3kyyyykkkbk.",
    ".k4k3knnnbk.k4k.",
    ".k4kknnkbbk.k4k.",
    "..k.knnkknbk.k..",
    "...knnk..knbk...",
    "...kkkk..kkkk...",
};

// Hair and coil share the greens 'g', 'l' and 'G', and the skin is 's' with 'S' as its shade.
// Recolouring the greens would thus change the snakes and the tail together and leave the face and
// arms alone.
const Rows medusa = {
    "....k.k.k.k.....",
    "...kglkgkglk....",
    "..kgkgggggkgk...",
    "..kgggsssgggk...",
    "...kgsksksgk....",
    "..kgkssssskgk...",
    "...k.kssSk.k....",
    "....kgggggGk....",
    "...ksGlllgGsk...",
    "...ksklglgGksk..",
    ".....kglgGGk....",
    "......kgggGGk...",
    "......kkggGGGk..",
    "....kkllggGGk.k.",
    "..kglgggGGGk.kGk",
    "...kkkkkkkkkkkk.",
};

// A woody spirit with a crown of leaves.
const Rows drius = {
    "....kk.kk.kk....",
    "...klgkglkglk...",
    "..klgglgGgglGk..",
    "..kgllggGlgGGk..",
    "...kkonnnnkkk...",
    "....knlnnln.k...",
    "....knnnnnnk....",
    "...kkonnnnbkk...",
    "..konnonnbnbbk..",
    ".kok.knonnbk.kbk",
    ".klk.konnbnk.klk",
    "..k..knonbbk..k.",
    "....konnkbnbk...",
    "...konk...knbk..",
    "..kGgk....kGgGk.",
    "..kkk.....kkkk..",
};

// --- eyes --------------------------------------------------------------

const Rows floatingEye = {
    "................",
    "......kkkk......",
    "....kkwwww4kk...",
    "...kwwww4www4k..",
    "..kwwrkkkkrww4k.",
    "..kwwkRRRRkw44k.",
    ".kwwkRRkkRRk444k",
    ".kwwkRkwkkRk444k",
    ".kwwkRkkkkRk433k",
    ".kw4kRRkkRRk433k",
    "..k44kRRRRk433k.",
    "..k4r4kkkk4r33k.",
    "...k44443333kk..",
    "....kk3333kk....",
    "......kkkk......",
    "................",
};

// An eye that works magic: violet lid, stalked eyes, a spark above.
const Rows mageEye = {
    "..k...Y.....k...",
    ".kVk.YwY...kVk..",
    "..kk..Y...kk.k..",
    "...k.kkkkk.k....",
    "....kVVVVVkk....",
    "...kVvvvvvvVk...",
    "..kVvkkkkkkvVk..",
    "..kvkwwwwwwkvk..",
    ".kVkwwkQQkwwkVk.",
    ".kvkwkQkkQkwkvk.",
    ".kvkwkQkkQkwkvk.",
    "..kvkwkQQkwkvk..",
    "..kvvkkkkkkvvk..",
    "...kvvvvvvvvk...",
    "....kkvvvvkk....",
    "......kkkk......",
};

// --- the dead ----------------------------------------------------------

const Rows skeleton = {
    "................",
    ".....kkkkk...kk.",
    "....kwwww4k.kw3k",
    "....kwkwk4k.kw3k",
    "....kww4w3k.kw3k",
    ".....k4k4k..kw3k",
    "...kkkk3kkkkkw3k",
    "..kw4kw3wk4wkw3k",
    "..k4kk4w4kk4kw3k",
    "..k4kkw3wkk4onno",
    "..kwk.k3k.kwknk.",
    "...k.kw3wk..kk..",
    ".....k4kk4k.....",
    ".....k4kk4k.....",
    "....kw4kkw4k....",
    "....kkkk.kkk....",
};

// Bone letters ('w', '4', '3') and flesh letters ('g', 'l', 'G') are mixed, so the figure reads as
// half rotted. The right arm is a single column of alternating 'R' and 'r', four pixels long, in
// place of the bone arm that the plain skeleton has there.
const Rows skeletonZombiWounded = {
    "................",
    ".....kkkkk......",
    "....kwwSS4k.....",
    "....kwkwkSk.....",
    "....kwwrw3k.....",
    ".....kgk4k......",
    "...kkkggkkk.....",
    "..kwGGlgGkRk....",
    "..k4kGllgkr.....",
    "..k4kwGGgkRk....",
    "..kwk.k3kkrk....",
    "..kk.kGggk......",
    ".....k4kkGk.....",
    ".....k4kk4k.....",
    "....kw4kkwGk....",
    "....kkkk.kkk....",
};

// Both arms reach to the right edge, and each ends in a 'w' in column 14. The run of ink in the
// row between them keeps them apart; without it they would read as one thick limb.
const Rows skeletonZombi = {
    "................",
    "......kkkkk.....",
    ".....kGlggGk....",
    ".....kgkgkGk....",
    ".....kgglgGk....",
    "......kwkwk.....",
    "....kkkggGkkkkk.",
    "...kGgglgGggggwk",
    "...kggbnnGkkkkk.",
    "...kgkbnbkgGGGwk",
    "...kgknnnbkkkkk.",
    "....kkbnbbk.....",
    ".....kGkkgk.....",
    ".....kgkkGk.....",
    "....kggkkggk....",
    "....kkkk.kkkk...",
};

// The shield lies over the left arm, so no arm is drawn behind it. Its rings go from '3' at the
// rim through 'n' and 'o' to 't' in the middle. The sword is the slanting run of 'w' and '4' on
// the other side.
const Rows skeletonSturdy = {
    "................",
    "....kkkkkk......",
    "...kwwwww4k.....",
    "...kwkkwkk4k.kk.",
    "...kwwww4w3kkwwk",
    "....kk4k4kk.kw4k",
    "..kkkkk3kkkkkw4k",
    ".k3noookw3k4kwk.",
    "k3nottnk4kk4k4k.",
    "k3ottonkw3kkw4k.",
    "k3nottnk3kkkwk..",
    ".k3nnnkkw3kk....",
    "..kkkkkkkkkk....",
    "....kw4kkw4k....",
    "...kww4kkww4k...",
    "...kkkkk.kkkk...",
};

// The bones of some great beast: horned skull, hunched back, claws.
const Rows skeletonMonster = {
    "k.k.........k.k.",
    "kwk.........kwk.",
    ".k4k.kkkkk.k4k..",
    "..k44wwwww44k...",
    "...kwkRwkRk4k...",
    "...kwww4w43k....",
    "....kw4w4wk.....",
    "..kkkkk3kkkkk...",
    ".kw4kw4w4wk4wk..",
    "kwkkk4kkk4kkkwk.",
    "k4k.kw4w4wk..k4k",
    "kwk..kk3kk...kwk",
    ".k..kw4kkw4k..k.",
    "...kw4k..k4wk...",
    "..kwk4k..k4kwk..",
    "..kkkkk..kkkkk..",
};

// The upper part of the blade moves one column left with each row down: '4' is at column 14, then
// 13, then 12. Shifting a single row there would break the line. The shield is a pattern of 'y'
// and 'o', and the two rows of 'R' at the top are the plume.
const Rows skeletonBrave = {
    "......kRk.......",
    ".....kRRkk......",
    ".....k3444k.....",
    "....k444443k....",
    "....kwkwk4k.....",
    "....kww4w3k...k.",
    ".....k4k4k...k4k",
    "..kkkkk3kkk.k4k.",
    ".knyyknw3wkk4k..",
    "knyoyoykwk4kk...",
    "knoyyyoyk4kwk...",
    "knyoyoykk3kk....",
    ".knyyyk4kk4k....",
    "..kkkkk4kk4k....",
    "....kw4kkw4k....",
    "....kkkk.kkk....",
};

// No legs: the ribs trail off into a cold wisp.
const Rows skeletonFloating = {
    ".....kkkkk......",
    "....kwwww4k.....",
    "....kQkQk4k.....",
    "....kww4w3k.....",
    ".....k4k4k......",
    "..kkkkk3kkkk....",
    ".kw4kw434wk4wk..",
    ".k4kkk4w4kkk4k..",
    ".kwk.kw3wk.kwk..",
    "..kk.kQ3Qk..kk..",
    "....kQcQcQk.....",
    "....kcQcccck....",
    ".....kcccuk.....",
    "......kcuuk.....",
    ".......kuk......",
    "........k.......",
};

// The bones use '3' and '2' where the plain skeleton uses 'w' and '4', which makes them look
// charred beside the flames. This is a drawing of its own and not a recolour, since the flames at
// the head, hand and feet change the outline as well.
const Rows skeletonFire = {
    "....k.Ok.k......",
    "...kOkyOkOk.....",
    "...kOyYyOOk.....",
    "....k3333k......",
    "....k2k2k2k.....",
    "....kyk3kyk.....",
    "....k3323k......",
    "...kkkk2kkkk..k.",
    "..k32k323k23kkOk",
    "..k2kk232kk2kOyk",
    "..k3k.k2k.k3kkOk",
    "...k.k323k.k2k..",
    ".....k2kk2k.k...",
    ".....k2kk2k.....",
    "...kOk2kk32kOk..",
    "...kkkkkk.kkkk..",
};

// The skull carries the size: with its ink it is twelve columns wide, against seven for the plain
// skeleton. The 'o' pixels near the right edge are the club, which stays clear of the arm by a
// column of ink.
const Rows skeletonOgre = {
    "...kkkkkkkk.....",
    "..kwwwwwww4k....",
    ".kwwkkwwkk44k...",
    ".kwwkRwwkRk4k...",
    ".kwwww44ww43k...",
    "..kw4kwkwk3k....",
    "..kkk4k4k3kkk.kk",
    ".kw44kkkkk44wkok",
    "kw4kkww3wkkk4kok",
    "k4k.kw434wk.kokk",
    "k4k.kkw3wkk.kok.",
    "kwk..kw3wk..kok.",
    ".k..kw4kkw4k.k..",
    "...kw4k..k4wk...",
    "..kww4k..k4wwk..",
    "..kkkkk..kkkkk..",
};

// Metal and bone share '4' and '3' here, so only the shapes and the few 'w' pixels tell them
// apart, and a recolour of either letter would tint both. The sword stands in column 14: five
// blade pixels, a 'y' guard, then an 'o' grip.
const Rows skeletonArmored = {
    ".....kkkkk......",
    "....k44444k.....",
    "...k4wwww43k....",
    "...k4kwwk43k..k.",
    "...k4RkkR43k.k4k",
    "...k4kwwk33k.k4k",
    "....k44333k..k4k",
    "..kkkk3k3kkkkk4k",
    ".k4w4k4w43k4kk3k",
    ".kw43kw443k4kyyk",
    ".k43kk4333kkkkok",
    "..kk.k3333k..kk.",
    ".....kkk3kk.....",
    ".....k4kk3k.....",
    "....k443k433k...",
    "....kkkk.kkkk...",
};

// A great sword borne upright and bronze harness.
const Rows skeletonWarrior = {
    "..........kk....",
    ".....kkkkkwk....",
    "....kwwwwk4k....",
    "....kwkwkk4k....",
    "....kww4wk3k....",
    ".....k4k4k3k....",
    "...kkkk3kyyyk...",
    "..koyokw3kyk....",
    "..kwkoyokk4wk...",
    "..k4k.oyo.k4k...",
    "..kwk.kyk.kwk...",
    "...k.kw3wk.k....",
    ".....k4kk4k.....",
    ".....kokkok.....",
    "....kw4kkw4k....",
    "....kkkk.kkkk...",
};

// Hooded in black and violet, eyes burning, a scythe over the shoulder.
const Rows skeletonEvil = {
    ".........kkkkk..",
    "....kkkkk3444wk.",
    "...k1vvvkkkk..k.",
    "..k1vkkkvvk.k...",
    "..k1kRkRkvk.k...",
    "..k1kw4w4vk.k...",
    "..kvvk4k4vk.k...",
    ".kvvvvkkvvvkn...",
    ".kv1vvvvvvvknk..",
    "kvk1vvvvvvkwk...",
    "kwk1vvvvvvkkn...",
    ".kk1vvvvvvvknk..",
    "...k1vvvvvvvnk..",
    "...k1vvvvvvvkn..",
    "..k11vvvvvvvvk..",
    "..kkkkkkkkkkkk..",
};

// The stone of the staff touches the last column, so its widest row has no ink on the right. The
// 'l' pixels form one lit fold down the left of the robe; they step sideways with its edge, so a
// change to the robe's width has to move them too.
const Rows lich = {
    "...k.k.k.k......",
    "...kykykyk....k.",
    "...kyyyyyk...kRk",
    "...kwwww4k..kRpR",
    "...kwlwl4k...kRk",
    "...kww4w3k....n.",
    "..kGkk4kkGk..kn.",
    ".kGGGk4kGGGk.kn.",
    ".kGlGGkGGGGk4kn.",
    ".kGlGGGGGGk4wkn.",
    ".kGlGGGGGGGkkkn.",
    "..kGlGGGGGGGk.n.",
    "..kGlGGGGGGGGkn.",
    ".kGlGGGGGGGGGkn.",
    ".kGGGGGGGGGGGGkn",
    ".kkkkkkkkkkkkkk.",
};

// --- dragons -----------------------------------------------------------

const Rows dragon = {
    "..k........kk...",
    "..kwk.....kRrk..",
    ".kRRRk...kRrrk..",
    "kRRyRRk.kRrrrk..",
    "kRRRRRRkRrrrrk..",
    "kwkRRRkRRrrrrrk.",
    ".kkkRRkRRRrrrrk.",
    "....kRRkRRRRrk..",
    "....kRyRRRRRRRk.",
    "...kRyyRRRRRRRRk",
    "...kRyyyRRRRrrrk",
    "....kRyyRRRrrkRk",
    "....krRkkrRrk.kR",
    "....krk..krk..kk",
    "...kwkw.kwkw....",
    "...kkkk.kkkk....",
};

// Three necks on one green body.
const Rows hydra = {
    "..kk..kkk..kk...",
    ".kgRk.kgRk.kgRk.",
    ".kggkkkggkkkggk.",
    "..kgk.kgk..kgk..",
    "..kgk.kgk..kgk..",
    "...kgkkgk.kgk...",
    "...kgkkgk.kgk...",
    "....kgkgkkgk....",
    "...kggggggGGk...",
    "..kglylylyGGGk..",
    ".kglgylyGGGGGGkk",
    ".kgggggggGGGGGGk",
    "..kgGkkkkGGkkGGk",
    "..kgGk...kGGk.k.",
    "..kwkw...kwkw...",
    "..kkkk...kkkk...",
};

// A low crested lizard with a killing stare.
const Rows basilic = {
    "................",
    "................",
    "................",
    "......k.k.k.....",
    ".....kRkRkRk....",
    "..kkkkRRRRRRkk..",
    ".kyyykyyyyyyyyk.",
    "kyYkykynynynyOk.",
    "kyyyyyyyyyyyyOOk",
    "kRwwkyyyyyyyOOOk",
    ".kkkkOOOOOOOOOOk",
    "..kOkkOkkOkkkOOk",
    "..kk.kk.kk..kOk.",
    "...........kOk..",
    "..........kOk...",
    "..........kk....",
};

// --- elementals, one to three levels of strength ----------------------

const Rows fire1 = {
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    ".......k........",
    "......kOk.......",
    ".....kROk.k.....",
    "....kROOkkOk....",
    "....kROOyOOk....",
    "...kRkOykyOOk...",
    "...kROyyyyORk...",
    "...kRROyyORRk...",
    "....krRRRRrk....",
    ".....kkkkkk.....",
};

// Strength shows in height and heat. The first fire is ten rows high with a core of 'y'; this one
// is thirteen rows high and gains 'Y' at its centre. Colours must keep their order from the edge
// inwards, 'R', 'O', 'y', 'Y', for the glow to read.
const Rows fire2 = {
    "................",
    "................",
    "................",
    ".......k........",
    "......kOk...k...",
    "..k..kROk..kOk..",
    ".kOk.kROOkkROk..",
    ".kROkkROOOkROk..",
    "..kROROOyOROk...",
    "..kROOkyyykOOk..",
    ".kROOOyyyyyOROk.",
    ".kROOyyYYYyyORk.",
    ".kRROyYkYkYyORk.",
    "..kRROyYYYyORk..",
    "...krRROOORRrk..",
    "....kkkkkkkkk...",
};

// The strongest fire uses all sixteen rows and adds 'w' inside the 'Y', one step hotter than the
// second level. The 'k' pixels within the white are the face and not part of the outline.
const Rows fire3 = {
    "....k....k......",
    "...kOk..kOk...k.",
    "..kROk..kOOk.kOk",
    ".kROOk.kROOkkROk",
    ".kROOkkROyOkROk.",
    "kROOOROOyyOROOk.",
    "kROOOOyyYyyOOROk",
    "kROOyyYYwYYyOORk",
    "kROyyYwkwkwYyORk",
    "kROyYwwwwwwwYyRk",
    "kROyYwkwwwkwYyOk",
    ".kROyYwkkkwYyORk",
    ".kRROyYwwwYyOORk",
    "..kRROyyYyyORRk.",
    "...krRROOORRrk..",
    "....kkkkkkkkkk..",
};

// Nine rows high, standing on the last row like the other levels of water. The left edge is 'c',
// the body 'u', and the right side and bottom 'B', so the drop looks round under the same light as
// the creatures.
const Rows water1 = {
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "........kk......",
    ".......kck......",
    "......kcuBk.....",
    ".....kcukuBk....",
    "....kcuuuuuBk...",
    "....kcuukuuBk...",
    "....kcuuuuuBk...",
    ".....kBBBBBk....",
    "......kkkkk.....",
};

// Grows to fourteen rows and brings in 'w' for foam, which the first level does not have. The
// small waves at both sides are separate crests that join the body lower down, and they take the
// figure out to the full width.
const Rows water2 = {
    "................",
    "................",
    "........k.......",
    ".......kck......",
    ".......kcBk.....",
    "......kcuuBk....",
    ".....kcwuuuBk...",
    ".kk.kcwuuuuBk.kk",
    "kck.kcukuukBkkBk",
    "kcukcuuuuuuuBkBk",
    ".kcuuuukkuuuuBk.",
    "..kcuuuuuuuuBk..",
    "..kccuuuuuuBBk..",
    ".kwcccuuuuuBBkwk",
    "kcwkkBBBBBBkkwck",
    ".kk..kkkkkk..kk.",
};

// The '.' pixels under the curling crest are real gaps through which the floor shows, unlike the
// painted inside of the gelatinous cube. The face is centred on column 9, with eyes at 7 and 11
// and a mouth from 8 to 10. Near the base 'w' and 'c' alternate as churning foam.
const Rows water3 = {
    "....kkkkkk......",
    "..kkwwwwccck....",
    ".kwwckkkkcuuk...",
    "kwck.....kcuBk..",
    "kck..kk..kcuBk..",
    ".k..kwck.kcuuBk.",
    ".....kcuuuuuuBk.",
    "....kcukuuukuBk.",
    "...kcuuuuuuuuBBk",
    "..kcwuuukkkuuBBk",
    ".kcwcuuuuuuuuBBk",
    "kwcwccuuuuuuBBk.",
    "kcwcwccuuuuBBBkk",
    "kwkcwcwcccBBkwck",
    "kcwwcwcwwcwcwcck",
    ".kkkkkkkkkkkkkk.",
};

// Browns run from 't' on the lit side through 'o' and 'n' to 'b', and the few greens on top are
// moss. The two 'Y' pixels are the eyes, a mark that all three levels of earth keep.
const Rows earth1 = {
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "......kkkk......",
    ".....kglgnk.....",
    "....ktYonYnk....",
    "....koonnnbk....",
    "...ktonkknnbk...",
    "..kkonnnnnbbkk..",
    "..kokbnnnbbkbk..",
    "...kkbbnbbbkk...",
    ".....kkkkkk.....",
};

// Thirteen rows high, now with legs and with arms as separate blocks. The ink columns between the
// arms and the trunk do the separating, because both sides use the same browns.
const Rows earth2 = {
    "................",
    "................",
    "................",
    "......kkkk......",
    ".....kglgGk.....",
    ".....koYoYk.....",
    "..kkkkonnnkkkk..",
    ".ktonktonnktonk.",
    ".konbkonnnkonbk.",
    ".knnbkonnbknbbk.",
    "..kkkonnnnbkkk..",
    ".....knnkbbk....",
    "....ktonkonbk...",
    "....konbkknbk...",
    "...ktonbkknnbk..",
    "...kkkkk.kkkkk..",
};

// Fills all sixteen rows, and the arms reach both edges of the picture, so there is no room to
// widen it. Moss in 'g', 'l' and 'G' lies on both shoulders as well as on the head.
const Rows earth3 = {
    "....kkkkkk......",
    "...kglggGGk.....",
    "...koYkoYknk....",
    "...knnnnnnbk....",
    ".kkkkbnnbbkkkkk.",
    "kglgnktoonnkglGk",
    "konnbkonGnnkonnk",
    "konbbkonnlnkonbk",
    "knnbbkonnnbknbbk",
    "kkkkkkonnnbkkkkk",
    "...konnnbnbbk...",
    "...kknnbkbbkk...",
    "..ktonnk.konnk..",
    "..konnbk.knnbk..",
    ".ktonnbk.knnbbk.",
    ".kkkkkkk.kkkkkk.",
};

// Eight rows high with the last row left blank, so the whirl hovers one pixel above the line on
// which the other elementals stand.
const Rows air1 = {
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "....kkkkkkk.....",
    "...kwwccccck....",
    "....kkkkc3k.....",
    ".....kwcck......",
    "......kcck......",
    "......kc3k......",
    ".......kck......",
    ".......kk.......",
    "................",
};

// Rings of colour alternate with rows of ink, each ring going from 'w' at the left to '3' at the
// right. The last row stays blank as in the first level, and the height grows from eight rows to
// twelve.
const Rows air2 = {
    "................",
    "................",
    "................",
    "...kkkkkkkkkk...",
    "..kwwwccccc33k..",
    "...kkkkkkkkkk...",
    "....kwwcccc3k...",
    ".....kkkkkkk....",
    ".....kwkwcc3k...",
    "......kkkkkk....",
    "......kwcc3k....",
    ".......kkkk.....",
    ".......kwc3k....",
    "........kck.....",
    "........kk......",
    "................",
};

// The even rows from 0 to 12 are solid ink and the odd ones between them are the rings, so a row
// put in or taken out has to come as a pair. This level uses the last row too, and the top ring
// spans the full width.
const Rows air3 = {
    ".kkkkkkkkkkkkkk.",
    "kwwwccccccccc33k",
    ".kkkkkkkkkkkkkk.",
    "..kwwcccccccc3k.",
    "...kkkkkkkkkkk..",
    "...kwwckwkccc3k.",
    "....kkkkkkkkkk..",
    "....kwwccccc3k..",
    ".....kkkkkkkk...",
    ".....kwwcccc3k..",
    "......kkkkkkk...",
    "......kwwcc3k...",
    ".......kkkkk....",
    ".......kwc3k....",
    "........kck.....",
    "........kk......",
};

// --- the party ---------------------------------------------------------

// Bright blue robe and hat with gold trim, white beard, glowing staff: the one
// figure on the map the player is meant to find first.
const Rows mage = {
    "......k.....kk..",
    ".....kuk...kwQk.",
    ".....kcuk..kQqk.",
    "....kcuuk...kk..",
    "....kcuyuk..kn..",
    "...kcuuuuuk.kn..",
    "..kyyyyyyyykkn..",
    "...kksssskk.kn..",
    "....kswwsk..kn..",
    "...kuwwwwuk.kn..",
    "..kcuuwwuuukssk.",
    "..kcukyyukuukn..",
    "..kcuukyuuuBkn..",
    ".kcuuuyuuuuBkn..",
    ".kyyyyyyyyyyykn.",
    "..kkkkkkkkkkk.k.",
};

}  // namespace

// Entries are appended in the order written, and nothing already in the sink is touched. The
// strings are separate from the C++ names and often differ from them, so renaming a block does not
// rename its sprite, and a search for one may miss the other.
void addUnitArt(ArtSink& sink) {
    add(sink, "unit_giant_rat", giantRat);
    add(sink, "unit_green_slime", greenSlime);
    add(sink, "unit_dog", dog);
    add(sink, "unit_serpent", serpent);
    add(sink, "unit_fungus", fungus);
    add(sink, "unit_goblin", goblin);
    add(sink, "unit_nabos", nabos);
    add(sink, "unit_orc_b", orc);
    add(sink, "unit_beatle", beatle);
    add(sink, "unit_gor_dog", gorDog);
    add(sink, "unit_giant_spider", giantSpider);
    // The fire breeds: the same bodies in embers.
    add(sink, "unit_serpent_fire", recolour(serpent, "glG", "ROr"));
    // The two strings pair up by position: 'Q' becomes 'Y', 'c' becomes 'y', 'q' becomes 'O' and
    // 'B' becomes 'r'. They must stay equally long. The ink and the '3' of the legs are not listed
    // and keep their colours.
    add(sink, "unit_beatle_fire", recolour(beatle, "QcqB", "YyOr"));
    add(sink, "unit_drius", drius);
    add(sink, "unit_rust_monster", rustMonster);
    add(sink, "unit_giant_worm", giantWorm);
    add(sink, "unit_gelatinous_cube", gelatinousCube);
    add(sink, "unit_polar_geer", polarGeer);
    // All the skeleton entries spell the word this way in their strings, while the blocks above
    // are called skeleton.
    add(sink, "unit_squeletton", skeleton);
    add(sink, "unit_squeletton_zombi_wounded", skeletonZombiWounded);
    add(sink, "unit_squeletton_zombi", skeletonZombi);
    add(sink, "unit_mage", mage);
    add(sink, "unit_squeletton_sturdy", skeletonSturdy);
    add(sink, "unit_dwarf", dwarf);
    add(sink, "unit_squeletton_monster", skeletonMonster);
    add(sink, "unit_squeletton_brave", skeletonBrave);
    add(sink, "unit_squeletton_floating", skeletonFloating);
    add(sink, "unit_minotor", minotor);
    add(sink, "unit_floating_eye", floatingEye);
    // Unlike the fire serpent and the fire beatle, this one has its own block, so changes to the
    // plain skeleton do not carry over to it.
    add(sink, "unit_squeletton_fire", skeletonFire);
    add(sink, "unit_mage_eye", mageEye);
    add(sink, "unit_squeletton_ogre", skeletonOgre);
    add(sink, "unit_ogre", ogre);
    add(sink, "unit_squeletton_armored", skeletonArmored);
    add(sink, "unit_medusa", medusa);
    add(sink, "unit_squeletton_warrior", skeletonWarrior);
    add(sink, "unit_mantis", mantis);
    add(sink, "unit_squeletton_evil", skeletonEvil);
    add(sink, "unit_lich", lich);
    add(sink, "unit_dragon", dragon);
    add(sink, "unit_dragon_hydra", hydra);
    add(sink, "unit_dragon_basilic", basilic);
    // For the elementals the name encodes the level: the element's word is repeated once per
    // level, so fire3 becomes "unit_fire_fire_fire". Water, earth and air follow the same pattern.
    add(sink, "unit_fire", fire1);
    add(sink, "unit_fire_fire", fire2);
    add(sink, "unit_fire_fire_fire", fire3);
    add(sink, "unit_water", water1);
    add(sink, "unit_water_water", water2);
    add(sink, "unit_water_water_water", water3);
    add(sink, "unit_earth", earth1);
    add(sink, "unit_earth_earth", earth2);
    add(sink, "unit_earth_earth_earth", earth3);
    add(sink, "unit_air", air1);
    add(sink, "unit_air_air", air2);
    add(sink, "unit_air_air_air", air3);
}
