#!/usr/bin/env python3
"""Regenerate Vantrel's bundled demo catalogue.

Writes, relative to the repository root:

  assets/readme.txt                                  read-me shown in My Notes
  assets/demo/Vantrel.xml                            15 made-up games
  assets/demo/mygames.dat                            4 ids in the My Games list
  assets/demo/media/xbox/notes/<id>.txt              notes for one game
  assets/demo/media/xbox/thumbnails/front/<id>.jpg   front box art, 100x140
  assets/demo/media/xbox/thumbnails/back/<id>.jpg    back box art, 100x140

Every game, publisher, developer and text in here is invented for the demo.

The output is deterministic: ids are the MD5 of the title, and the update
numbers and flags come from a fixed random seed.  The generated files are
committed, so building Vantrel never needs this script.  Regenerating the
JPEG thumbnails needs ImageMagick (`apt-get install imagemagick`, which also
brings the DejaVu fonts used for the titles); use --no-images to rewrite only
the text files when ImageMagick is not installed.

Usage: python3 scripts/make-demo-assets.py [--no-images]
"""

import colorsys
import hashlib
import os
import random
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
DEMO = os.path.join(ASSETS, "demo")
MEDIA = os.path.join(DEMO, "media", "xbox")

SEED = 20060926

# Attribute order of a <Game> element; the reader expects exactly this.
FIELDS = ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n"]
FLAGS = ["a01", "a02", "a03", "a04", "a05", "a06", "a07",
         "b01", "b02", "b03", "b04", "b05", "b06",
         "c01", "c02", "c03", "c04",
         "d01", "d02", "d03",
         "e01", "e02"]

# The 14 regions the lists draw a flag for; "Europe" is deliberately not one of
# them, so the demo shows an origin the lists leave without a flag.
ORIGINS = ["Australia", "Canada", "Denmark", "France", "Germany",
           "Great Britain", "Italy", "Japan", "Netherlands", "Norway",
           "Portugal", "Spain", "Sweden", "USA", "Europe"]

# title, release date, origin, genre, publisher, developer, review rating,
# players, ESRB rating, description, instructions, revision
GAMES = [
    ("Starfall Couriers", "11/15/2001", "USA", "Action",
     "Bramblegate Interactive", "Copperkite Studios", "8.4", "1-4", "Teen",
     "Deliver sealed parcels across a collapsing star cluster before the "
     "rival guild gets there first. Boost between asteroid depots, dodge "
     "customs drones and upgrade your battered cargo skiff.\n"
     "Up to four friends can share a split screen and race for the biggest tip.",
     "Left stick: steer\nRight trigger: boost\nA: grab parcel\n"
     "B: drop a decoy crate\nSTART: pause menu",
     "1"),
    ("Caf\u00e9 Nocturne", "03/22/2002", "France", "Puzzle",
     "Maison Pivoine", "Atelier Chouette Grise", "7.9", "1-2", "Everyone",
     "Keep a tiny all-night caf\u00e9 running in a city that never quite "
     "wakes up. Stack cups, match orders and slide trays to the right table "
     "before the coffee goes cold. An \u00fcber-strong espresso works as a "
     "power-up when the queue reaches the door.",
     "Match three orders of the same colour to clear them. "
     "Hold X to brew an espresso shot.",
     "2"),
    ("Ironhollow Rally", "10/08/2002", "Sweden", "Racing",
     "Nordvik Play", "Fjellgrind Software", "8.1", "1-4", "Everyone",
     "Thirty muddy stages through the pine forests and frozen lakes of "
     "Ironhollow.\n"
     "Tune gear ratios, tyres and suspension between each leg, then listen "
     "closely to your co-driver.\n"
     "Damage carries over, so one careless jump can end a whole championship.",
     "Right trigger: accelerate\nLeft trigger: brake\nX: handbrake\n"
     "Black button: change camera",
     "0"),
    ("Tidewarden of Kell", "06/19/2003", "Japan", "Role-Playing",
     "Hoshikawa Games", "Studio Umibotaru", "9.2", "1", "Teen",
     "A lighthouse keeper's daughter inherits a lantern that can calm or "
     "raise the sea. Sail between eleven islands, recruit a crew of odd "
     "companions and decide which of the feuding harbour towns deserves the "
     "tide. More than sixty hours of story lead to one of three endings.",
     "A: talk / confirm\nB: cancel\nY: crew menu\n"
     "White button: raise the lantern",
     "3"),
    ("Lantern Brigade", "09/30/2003", "Great Britain", "Strategy",
     "Greyfold Publishing", "Marrowby Works", "7.6", "1-2", "Teen",
     "Command a company of lamplighters defending a foggy old city from "
     "creeping shadows. Place lanterns, lay oil lines and ring the alarm "
     "bells in real time. Two players can guard opposite districts on one "
     "console.",
     "Point at a street with the left stick and press A to place a lantern. "
     "Press Y to ring the nearest bell.",
     "4"),
    ("Pocket Glacier Golf", "02/14/2004", "Canada", "Sports",
     "Maplewick Entertainment", "Snowbarrow Games", "6.8", "1-4", "Everyone",
     "Eighteen holes carved out of a slowly melting glacier, where every "
     "shot can crack the fairway. Penguins steal balls, the wind shifts "
     "between swings and the greens freeze over again at night.\n"
     "A relaxed course editor lets you build your own icy holes.",
     "Pull the right stick back to start the swing and push it forward to "
     "strike.\nLeft trigger: check the wind\nB: cancel the shot",
     "1"),
    ("Clockwork Orchard", "05/05/2004", "Germany", "Platformer",
     "Zahnrad Spielwerk", "Kleinhaus Digital", "8.7", "1", "Everyone",
     "Wind up Pip, a brass beetle who lives in an orchard of mechanical "
     "trees. Hop between spinning cog branches, gather seeds and repair the "
     "great orchard clock before the season turns.",
     "A: jump\nX: wind up\nHold A in the air to glide.",
     "6"),
    ("Neon Harbor Blitz", "08/17/2004", "Norway", "Shooter",
     "Dawnline Interactive", "Bluecrane Soft", "7.3", "1-8", "Mature",
     "A twin-city harbour has been taken over by a rogue shipping cartel.\n"
     "Fight through container yards, under cargo cranes and across neon-lit "
     "night markets.\n"
     "Linked consoles support up to eight players in four arena modes.",
     "Left stick: move\nRight stick: aim\nRight trigger: fire\n"
     "Left trigger: grenade\nClick the left stick to sprint.",
     "2"),
    ("Mossback Trail", "11/23/2004", "Australia", "Adventure",
     "Wattlebird Games", "Red Gully Studio", "", "1", "Everyone",
     "Guide a young ranger and her grumpy tortoise across an outback that "
     "shifts with every sunrise. Solve rock-painting puzzles, trade with "
     "travelling camps and map the trail as you go.",
     "A: interact\nY: open the map\nThe tortoise walks slowly; wait for him "
     "at river crossings.",
     "5"),
    ("Quillstorm Tactics", "03/09/2005", "Italy", "Strategy",
     "Corvino Ludico", "Officina Pennarossa", "8.0", "1-2", "Teen",
     "Turn-based battles between rival scribe guilds whose ink comes alive "
     "on the page. Draw walls, summon paper knights and blot out your "
     "opponent's best lines. A campaign of twenty-four chapters and a "
     "two-player duel mode are included.",
     "Move the quill with the left stick, press A to select a unit and A "
     "again to confirm its order.",
     "1"),
    ("Vertigo Freight", "07/12/2005", "Netherlands", "Simulation",
     "Polderlicht Games", "Windmolen Bits", "7.1", "1", "Everyone",
     "Fly heavy cargo airships between floating warehouses above a stormy "
     "sea. Balance ballast, plan routes around thunderheads and keep an eye "
     "on fuel prices.\n"
     "The career mode spans forty contracts for twelve demanding clients.",
     "Left stick: pitch and turn\nTriggers: engine power\n"
     "X: drop ballast\nY: release gas",
     "8"),
    ("Rooftop Rollers", "10/04/2005", "Spain", "Sports",
     "Azotea Games", "Estudio Golondrina", "7.8", "1-4", "Teen",
     "Skate across the sun-baked rooftops of a hillside town, grinding "
     "washing lines and leaping over alleys. Chain tricks to fill your "
     "style meter and unlock new districts, boards and outfits.",
     "A: jump\nB: grind\nX and Y: tricks\n"
     "Hold the right trigger to crouch for a bigger leap.",
     "3"),
    ("The Gilded Basilisk", "12/01/2005", "Portugal", "Role-Playing",
     "Jade Kite Entertainment", "Lotus Gate Studio", "8.5", "1", "Mature",
     "A disgraced court alchemist hunts the golden serpent that turned her "
     "city to stone. Brew elixirs, bargain with river spirits and fight in "
     "fast real-time battles. Choices made in the first act change who "
     "stands beside you at the end.",
     "A: attack\nX: drink an elixir\nY: alchemy menu\nB: dodge",
     "2"),
    ("Hammerlight Arena", "04/18/2006", "Denmark", "Fighting",
     "Bramblegate Interactive", "Anvilgrin Games", "6.9", "1-2", "Teen",
     "Sixteen blacksmith champions settle old scores inside a glowing forge "
     "arena. Every hammer can be reforged between rounds with new weights "
     "and runes. Includes story, versus, survival and training modes.",
     "X: light strike\nY: heavy strike\nA: kick\nB: throw\n"
     "Pull both triggers to heat your hammer.",
     "7"),
    ("Orbit Gardeners", "09/26/2006", "Europe", "Simulation",
     "Halvard & Pike", "Seedvault Studio", "8.2", "1-2", "Rating Pending",
     "Grow a garden on a tiny space station drifting around a red dwarf. "
     "Balance light, water and air for dozens of strange plants and keep "
     "the crew fed through long orbital nights.\n"
     "A second player can join at any time as the station's repair robot.",
     "A: plant or water\nX: cycle tools\nBack button: station overview",
     "4"),
]

NO_BACK = {"Pocket Glacier Golf"}       # front thumbnail only
NO_THUMBS = {"Vertigo Freight"}         # no thumbnails at all
MY_GAMES = ["Starfall Couriers", "Tidewarden of Kell", "Clockwork Orchard",
            "Vertigo Freight"]
NOTES = {
    "Tidewarden of Kell": [
        "Finished the story on 03/02/2004 and went with the harbour-town ending.",
        "Still missing two crew members: the cartographer and the cook.",
    ],
}

README = [
    "Welcome to Vantrel!",
    "",
    "Vantrel is a catalogue of the games of one console generation. Browse",
    "every title with its box art, release date, publisher, developer,",
    "genre, rating, description and instructions.",
    "",
    "My Games: mark the games you own to build your own collection and",
    "keep track of what is on your shelf.",
    "",
    "My Notes: this tab shows this read-me until you write something of",
    "your own. Jot down anything about a game - where you got stuck, a",
    "cheat you found, who you lent it to.",
    "",
    "Updates: Vantrel can fetch new titles, details and box art from the",
    "update service, so the catalogue grows over time.",
    "",
    "Have fun!",
]


def game_id(title):
    return hashlib.md5(title.encode("utf-8")).hexdigest()


def xml_attr(value):
    return (value.replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;")
            .replace("\t", "&#9;").replace("\r", "&#13;")
            .replace("\n", "&#10;"))


def build_records():
    rng = random.Random(SEED)
    updates = rng.sample(range(0, 65535), len(GAMES))
    flags = [[rng.choice("01") for _ in FLAGS] for _ in GAMES]
    # Make sure no flag is the same for every game.
    for col in range(len(FLAGS)):
        if len({row[col] for row in flags}) == 1:
            flags[col % len(GAMES)][col] = "1" if flags[0][col] == "0" else "0"
    records = []
    for game, update, row in zip(GAMES, updates, flags):
        (title, date, origin, genre, publisher, developer, rating, players,
         esrb, desc, instr, revision) = game
        assert origin in ORIGINS, origin
        values = [title, date, origin, genre, publisher, developer, rating,
                  players, esrb, desc, instr, game_id(title), str(update),
                  revision] + row
        records.append(list(zip(FIELDS + FLAGS, values)))
    ids = [game_id(g[0]) for g in GAMES]
    assert len(set(ids)) == len(ids)
    assert len(set(updates)) == len(updates)
    return records


def write_text(path, lines, eol):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(line + eol for line in lines))


def write_xml(records):
    lines = ['<?xml version="1.0"?>', '<Vantrel ver="0.1">']
    for rec in records:
        attrs = " ".join('%s="%s"' % (k, xml_attr(v)) for k, v in rec)
        lines.append("  <Game %s/>" % attrs)
    lines.append("</Vantrel>")
    write_text(os.path.join(DEMO, "Vantrel.xml"), lines, "\n")


# ---------------------------------------------------------------- box art

def find_convert():
    for cand in ("/usr/bin/convert", shutil.which("magick")):
        if cand and os.path.exists(cand):
            return cand
    return shutil.which("convert")


def find_font():
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"):
        if os.path.exists(path):
            return path
    return None


def hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def caption(font, text, w, h, colour):
    """ImageMagick arguments for a text block fitted into w x h pixels."""
    if not font:
        return None
    text = text.replace("\\", "\\\\").replace("%", "%%")
    if text.startswith("@"):
        text = "\\" + text
    return ["(", "-size", "%dx%d" % (w, h), "-background", "none",
            "-fill", colour, "-font", font, "-gravity", "center",
            "caption:" + text, ")"]


JPEG_OUT = ["-strip", "-interlace", "none", "-sampling-factor", "2x2",
            "-quality", "80"]


def front_args(font, title, hue):
    args = ["-size", "100x140",
            "gradient:%s-%s" % (hsv(hue, 0.35, 0.95), hsv(hue, 0.65, 0.75)),
            "-fill", hsv(hue, 0.75, 0.40), "-draw", "rectangle 0,14 99,60",
            "-fill", hsv(hue, 0.30, 1.00), "-draw", "rectangle 0,61 99,62",
            "-fill", hsv(hue + 0.5, 0.45, 0.90), "-draw", "circle 50,98 50,76",
            "-fill", hsv(hue + 0.5, 0.60, 0.60), "-draw", "circle 50,98 50,86",
            "-fill", "#1a1a1a", "-draw", "rectangle 0,128 99,139",
            "-fill", hsv(hue, 0.50, 0.95), "-draw", "rectangle 6,132 40,135"]
    cap = caption(font, title, 92, 42, "white")
    if cap:
        args += cap + ["-gravity", "northwest", "-geometry", "+4+16",
                       "-composite"]
    return args


def back_args(font, title, hue):
    args = ["-size", "100x140", "xc:" + hsv(hue, 0.55, 0.35),
            "-fill", hsv(hue, 0.45, 0.70), "-draw", "rectangle 0,6 99,24",
            "-fill", hsv(hue + 0.5, 0.25, 0.80),
            "-draw", "rectangle 10,32 89,72",
            "-fill", hsv(hue + 0.5, 0.45, 0.55),
            "-draw", "polygon 10,72 40,48 60,62 75,52 89,66 89,72",
            "-fill", "#c8c8c8"]
    for n, y in enumerate(range(80, 118, 6)):
        right = 89 if n % 3 != 2 else 64
        args += ["-draw", "rectangle 10,%d %d,%d" % (y, right, y + 2)]
    args += ["-fill", "#111111", "-draw", "rectangle 0,128 99,139",
             "-fill", "white", "-draw", "rectangle 80,130 94,137"]
    cap = caption(font, title, 92, 16, "#101010")
    if cap:
        args += cap + ["-gravity", "northwest", "-geometry", "+4+7",
                       "-composite"]
    return args


def make_jpeg(convert, args, out):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run([convert] + args + JPEG_OUT + ["jpg:" + out], check=True)


def write_thumbnails():
    convert = find_convert()
    if not convert:
        sys.exit("ImageMagick's convert was not found; install imagemagick "
                 "or run with --no-images")
    font = find_font()
    if not font:
        print("warning: DejaVu Sans Bold not found, thumbnails get no title",
              file=sys.stderr)
    front_dir = os.path.join(MEDIA, "thumbnails", "front")
    back_dir = os.path.join(MEDIA, "thumbnails", "back")
    for n, game in enumerate(GAMES):
        title = game[0]
        gid = game_id(title)
        hue = (n * 7 % len(GAMES)) / len(GAMES)   # spread hues around the wheel
        front = os.path.join(front_dir, gid + ".jpg")
        back = os.path.join(back_dir, gid + ".jpg")
        if title in NO_THUMBS:
            wanted = []
        elif title in NO_BACK:
            wanted = [(front, front_args)]
        else:
            wanted = [(front, front_args), (back, back_args)]
        for path in (front, back):
            if path not in [w[0] for w in wanted] and os.path.exists(path):
                os.remove(path)
        for path, fn in wanted:
            make_jpeg(convert, fn(font, title, hue), path)


def main():
    images = "--no-images" not in sys.argv[1:]
    records = build_records()
    write_xml(records)
    write_text(os.path.join(DEMO, "mygames.dat"),
               [game_id(t) for t in MY_GAMES], "\r\n")
    for title, lines in NOTES.items():
        write_text(os.path.join(MEDIA, "notes", game_id(title) + ".txt"),
                   lines, "\r\n")
    write_text(os.path.join(ASSETS, "readme.txt"), README, "\r\n")
    if images:
        write_thumbnails()
    print("demo assets written to", os.path.relpath(DEMO, os.getcwd()))


if __name__ == "__main__":
    main()
