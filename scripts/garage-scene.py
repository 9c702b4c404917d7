#!/usr/bin/env python3
# Writes the garage's showroom: content/scenes/Garage.scene.json and
# content/prefabs/ShowroomBike.prefab.json, and the race bike's jets and guns in
# content/prefabs/BikeJets.prefab.json and BikeGuns.prefab.json, in the content writer's form
# (scripts/content_writer.py). The files are committed; edit this script and rebuild them with
# `cmake --build build --target regenerate_content` rather than editing them by hand.
# The bikes' looks come from content/assets/BikeLooks.json, the smoke icons' colours from
# content/assets/SmokeColorsData.json; prices are filled in by the garage at run time.
import json, math, pathlib, sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import content_writer  # noqa: E402

def box(name, pos, scale, color, rot=None, prim="Box"):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "primitive": prim,
                         "material": {"name": name, "color": color}}]}
    if rot: o["rotation"] = rot
    return o

def cyl_x(name, pos, diameter, width, color):  # axis along x (wheels)
    return box(name, pos, [diameter, width / 2, diameter], color, [0, 0, 90], "Cylinder")

def cyl_z(name, pos, diameter, length, color):  # axis along z (barrels, rockets)
    return box(name, pos, [diameter, length / 2, diameter], color, [90, 0, 0], "Cylinder")

DARK = [0.08, 0.08, 0.09, 1]
STEEL = [0.62, 0.64, 0.68, 1]
CHROME = [0.85, 0.86, 0.9, 1]
FLAME = [1.0, 0.55, 0.12, 1]

# ---- guns: mounted either side of the tank, barrels forward
def gun(i):
    kids = []
    for side in (-1, 1):
        x = 0.24 * side
        if i == 1:
            kids += [box(f"Body{side}", [x, 0.95, 0.32], [0.07, 0.07, 0.2], [0.25, 0.26, 0.28, 1]),
                     cyl_z(f"Barrel{side}", [x, 0.95, 0.5], 0.035, 0.22, STEEL)]
        elif i == 2:
            kids += [box(f"Body{side}", [x, 0.95, 0.3], [0.09, 0.09, 0.24], [0.32, 0.36, 0.2, 1])]
            kids += [cyl_z(f"Barrel{side}{k}", [x + 0.025 * k, 0.95, 0.52], 0.03, 0.26, STEEL) for k in (-1, 1)]
        elif i == 3:
            kids += [box(f"Body{side}", [x, 0.96, 0.3], [0.1, 0.1, 0.32], [0.15, 0.2, 0.35, 1]),
                     cyl_z(f"Barrel{side}", [x, 0.96, 0.62], 0.045, 0.4, CHROME),
                     box(f"Scope{side}", [x, 1.03, 0.3], [0.03, 0.04, 0.16], DARK)]
        elif i == 4:
            kids += [box(f"Body{side}", [x, 0.95, 0.3], [0.12, 0.12, 0.26], [0.45, 0.1, 0.1, 1])]
            kids += [cyl_z(f"Barrel{side}{k}", [x + 0.03 * math.cos(k * 2.094), 0.95 + 0.03 * math.sin(k * 2.094), 0.56],
                           0.028, 0.3, CHROME) for k in range(3)]
        elif i == 5:
            kids += [box(f"Body{side}", [x, 0.97, 0.28], [0.14, 0.14, 0.36], [0.85, 0.68, 0.15, 1]),
                     cyl_z(f"Barrel{side}", [x, 0.97, 0.66], 0.08, 0.45, [0.2, 0.2, 0.22, 1]),
                     cyl_z(f"Muzzle{side}", [x, 0.97, 0.9], 0.1, 0.06, FLAME)]
    return {"name": f"Gun{i}", "active": False, "children": kids}

# ---- jets: rockets behind the seat, nozzles back
def jet(i):
    kids = []
    size = [0, 0.1, 0.12, 0.14, 0.17, 0.2][i]
    length = [0, 0.34, 0.4, 0.46, 0.54, 0.6][i]
    color = [None, [0.7, 0.72, 0.75, 1], [0.2, 0.45, 0.9, 1], [0.15, 0.7, 0.35, 1],
             [0.85, 0.2, 0.15, 1], [0.12, 0.12, 0.14, 1]][i]
    count = 1 if i == 1 else 2
    xs = [0.0] if count == 1 else [-0.2, 0.2]
    for k, x in enumerate(xs):
        kids += [cyl_z(f"Tank{k}", [x, 0.88, -0.55], size, length, color),
                 cyl_z(f"Nozzle{k}", [x, 0.88, -0.55 - length / 2 - 0.03], size * 0.8, 0.06, FLAME),
                 box(f"Cone{k}", [x, 0.88, -0.55 + length / 2 + 0.02], [size * 0.7] * 3, color, None, "Sphere")]
    if i == 5:
        kids += [box("Fin", [0, 1.02, -0.62], [0.02, 0.14, 0.3], [0.85, 0.68, 0.15, 1])]
    return {"name": f"Jet{i}", "active": False, "children": kids}

# The race's bike carries the same jets, each a Jet whose flame (its NitrosEffect, shown while
# boosting) streams from the nozzles.
def race_jet(i):
    j = jet(i)
    length = [0, 0.34, 0.4, 0.46, 0.54, 0.6][i]
    size = [0, 0.1, 0.12, 0.14, 0.17, 0.2][i]
    reach = 0.3 + 0.05 * i
    flames = []
    for k, x in enumerate([0.0] if i == 1 else [-0.2, 0.2]):
        back = -0.55 - length / 2 - 0.06
        flames += [cyl_z(f"Outer{k}", [x, 0.88, back - reach / 2], size * 0.75, reach, FLAME),
                   cyl_z(f"Core{k}", [x, 0.88, back - reach * 0.3], size * 0.4, reach * 0.6, [1.0, 0.9, 0.45, 1])]
    j["components"] = [{"type": "Jet", "NitrosEffect": {"ref": f"BikeJets/Jet{i}/Flame"}}]
    j["children"].append({"name": "Flame", "active": False, "children": flames})
    return j

race_jets = {"name": "BikeJets", "children": [race_jet(i) for i in range(1, 6)]}

# And the same guns: each side of a gun model is a launcher of the weapon kit, with its muzzle at
# the tip of its barrels. The bike prefab places the guns at MOUNT; its own settings per gun
# (damage, rate, range) ride on the gun objects.
MOUNT = [0, 0.95, 0.3]
def race_gun(i):
    g = gun(i)
    sides = []
    for side, name in ((-1, "Left"), (1, "Right")):
        x = 0.24 * side
        parts = [dict(k, position=[round(k["position"][0] - x, 4), round(k["position"][1] - MOUNT[1], 4),
                                   round(k["position"][2] - MOUNT[2], 4)])
                 for k in g["children"] if k["position"][0] * side > 0]
        tip = max(k["position"][2] + (k["scale"][1] if k["components"][0]["primitive"] == "Cylinder" else k["scale"][2] / 2)
                  for k in parts)
        muzzle = {"name": "Muzzle", "position": [0, 0, round(tip, 4)]}
        sides.append({"name": name, "position": [x, 0, 0],
                      "components": [{"type": "WeaponLauncher", "muzzle": {"ref": f"BikeGuns/Gun{i}/{name}/Muzzle"},
                                      "ammunition": 40, "fireRate": 5, "range": 60, "coneAngle": 15, "damage": 20}],
                      "children": parts + [muzzle]})
    return {"name": f"Gun{i}", "active": False, "children": sides}

race_guns = {"name": "BikeGuns", "children": [race_gun(i) for i in range(1, 6)]}

LOOKS = json.load(open(content_writer.ROOT / "content/assets/BikeLooks.json"))["looks"]

bike_prefab = {
    "name": "ShowroomBike",
    "components": [
        {"type": "BikeModel", "body": {"ref": "ShowroomBike/Body"}, "handlebar": {"ref": "ShowroomBike/Body/Steer"},
         "frontWheel": {"ref": "ShowroomBike/WheelFront"}, "rearWheel": {"ref": "ShowroomBike/WheelBack"}},
        {"type": "CatalogueBikeLook", "looks": "asset:BikeLooks.json", "bike": 0}],
    "children": [
        {"name": "Body", "children": [{"name": "Steer", "position": [0, 1.1, 0.6]}]},
        {"name": "WheelFront", "position": [0, 0.3, 0.7]},
        {"name": "WheelBack", "position": [0, 0.3, -0.7]},
        {"name": "Smoke", "position": [0.17, 0.8, -0.64], "rotation": [-20, 180, 0],
         "components": [{"type": "ParticleSystem",
                         "main": {"startLifetime": 0.8, "startSpeed": 0.9, "startSize": 0.055,
                                  "gravityModifier": -0.03, "maxParticles": 80,
                                  "simulationSpace": "World", "startColor": [0.95, 0.95, 0.95, 1]},
                         "emission": {"rateOverTime": 24},
                         "shape": {"shapeType": "Cone", "angle": 18, "radius": 0.03}}]},
        {"name": "Guns", "children": [{"name": "NoGun", "active": False}] + [gun(i) for i in range(1, 6)]},
        {"name": "Jets", "children": [{"name": "NoJet", "active": False}] + [jet(i) for i in range(1, 6)]},
    ]}

# What the model does not build, per bike: a rally screen and a road fairing.
extras = [[], [], [],
          [box("Screen", [0, 1.28, 0.7], [0.3, 0.2, 0.02], [0.55, 0.75, 0.85, 1], [-30, 0, 0])],
          [box("Fairing", [0, 1.0, 0.74], [0.3, 0.24, 0.05], LOOKS[4]["frameColor"], [-25, 0, 0])]]


# ------------------------------------------------------------------------------- the scene
def look(pos, target):
    d = [target[i] - pos[i] for i in range(3)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return [round(pitch, 2), round(yaw, 2), 0]

def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), amax=None, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(amax or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot: r["pivot"] = list(pivot)
    return r

def image(color, raycast=True):
    i = {"type": "Image", "color": color}
    if not raycast: i["raycastTarget"] = False
    return i

def text(t, size=20, color=(1, 1, 1, 1), align="MiddleCenter", bold=False):
    x = {"type": "Text", "text": t, "fontSize": size, "color": list(color), "alignment": align,
         "raycastTarget": False}
    if bold: x["fontStyle"] = "Bold"
    return x

def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if children: n["children"] = children
    if not active: n["active"] = False
    return n

def call(method, arg=None):
    c = {"target": {"ref": "Canvas"}, "component": "GarageManager", "method": method}
    if arg is not None: c["argument"] = arg
    return c

def button(name, label, anchor, pos, size, color, method, active=True, font=26, extra=None):
    b = {"prefab": "MenuButton", "name": name,
         "components": [rt(anchor, pos, size), image(color),
                        text(label, font, bold=True),
                        {"type": "Zix_Button", "onClick": [call(method)]}]}
    if extra: b["children"] = extra
    if not active: b["active"] = False
    return b

ORANGE = [0.96, 0.55, 0.1, 1]
GREEN = [0.2, 0.7, 0.3, 1]
BLUE = [0.22, 0.5, 0.9, 1]
PANEL = [0.06, 0.07, 0.1, 0.82]

# ---- icons drawn from UI rectangles, added to each item button. An item button is ITEM_W x
# ITEM_H; its plate (above the price) holds the icon, drawn in about 110 x 80 around (0, ICON_Y).
ITEM_W, ITEM_H = 132, 136
ICON_Y = 14
def r_(name, pos, size, color):
    return node(name, [rt((0.5, 0.5), (pos[0], pos[1] + ICON_Y), size), image(color, False)])

def luminance(c):
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]

# A part in a dark colour would vanish on the dark plate: it gets a light rim behind it.
RIM = [0.78, 0.8, 0.85, 1]
def part(name, pos, size, color):
    if luminance(color) >= 0.25:
        return [r_(name, pos, size, color)]
    return [r_(name + "Rim", pos, (size[0] + 4, size[1] + 4), RIM), r_(name, pos, size, color)]

def none_icon():
    # No jet, no gun: an empty mount.
    return [r_("IconNone", (0, 4), (64, 8), [0.5, 0.5, 0.55, 1])]

def bike_icon(b):
    paint = LOOKS[b]["tankColor"]
    return [r_("IconWheelB", (-34, -10), (36, 36), [0.05, 0.05, 0.05, 1]),
            r_("IconHubB", (-34, -10), (12, 12), [0.7, 0.72, 0.76, 1]),
            r_("IconWheelF", (34, -10), (36, 36), [0.05, 0.05, 0.05, 1]),
            r_("IconHubF", (34, -10), (12, 12), [0.7, 0.72, 0.76, 1]),
            r_("IconBody", (0, 12), (60, 18), paint),
            r_("IconSeat", (-16, 24), (34, 7), LOOKS[b]["seatColor"]),
            r_("IconFork", (28, 12), (6, 30), [0.8, 0.8, 0.85, 1]),
            r_("IconBar", (30, 28), (20, 5), [0.8, 0.8, 0.85, 1]),
            r_("IconStripe", (0, 12), (60, 4), LOOKS[b]["frameColor"])]

def jet_icon(j):
    # Rockets standing up, nose up, flame down: one for the first jet, a pair for the others.
    if j == 0:
        return none_icon()
    c = bike_prefab["children"][5]["children"][j]["children"][0]["components"][0]["material"]["color"]
    w, h = 18 + 3 * j, 40 + 3 * j
    out = []
    for k, x in enumerate([0] if j == 1 else [-20 - j, 20 + j]):
        top = 6 + h / 2
        out += part(f"IconCone{k}", (x, top + 4), (w - 8, 8), c)
        out += part(f"IconTank{k}", (x, 6), (w, h), c)
        out += [r_(f"IconBand{k}", (x, 6 + h / 4), (w, 4), [0.9, 0.9, 0.92, 1]),
                r_(f"IconFinL{k}", (x - w / 2 - 4, 6 - h / 2 + 7), (8, 14), [0.35, 0.36, 0.4, 1]),
                r_(f"IconFinR{k}", (x + w / 2 + 4, 6 - h / 2 + 7), (8, 14), [0.35, 0.36, 0.4, 1]),
                r_(f"IconNozzle{k}", (x, 6 - h / 2 - 3), (w - 6, 6), [0.2, 0.2, 0.22, 1]),
                r_(f"IconFlame{k}", (x, 6 - h / 2 - 12), (w - 8, 12), FLAME),
                r_(f"IconFlameCore{k}", (x, 6 - h / 2 - 10), (w - 16, 6), [1, 0.9, 0.4, 1])]
    return out

def gun_icon(g):
    # A side view pointing right: stock, body, grip and barrel; the barrel longer and thicker
    # the better the gun, two barrels on the second, a scope on the third, three barrels on the
    # fourth, a flash at the muzzle of the fifth.
    if g == 0:
        return none_icon()
    c = bike_prefab["children"][4]["children"][g]["children"][0]["components"][0]["material"]["color"]
    steel = [0.8, 0.82, 0.86, 1]
    furniture = [0.42, 0.43, 0.47, 1]  # stock, grip, magazine, scope: gunmetal that reads on the plate
    length, thick = 26 + 6 * g, 5 + g
    out = [r_("IconStock", (-44, 4), (18, 12), furniture)]
    out += part("IconBody", (-16, 6), (38, 18 + 2 * g), c)
    out.append(r_("IconGrip", (-24, -12), (10, 18), furniture))
    barrels = {2: [-4, 4], 4: [-6, 0, 6]}.get(g, [0])
    for k, dy in enumerate(barrels):
        t = thick if len(barrels) == 1 else 4
        out.append(r_(f"IconBarrel{k}", (3 + length / 2, 8 + dy), (length, t), steel))
    if g in (1, 3):
        out.append(r_("IconMag", (-6, -10), (9, 16), furniture))
    if g == 3:
        out.append(r_("IconScope", (-14, 22), (26, 7), furniture))
    if g == 5:
        out.append(r_("IconFlash", (7 + length, 8), (12, 14), FLAME))
    return out

smoke_colors = json.load(open(content_writer.ROOT / "content/assets/SmokeColorsData.json"))["colorsData"]
def hexcol(h):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [1]

def smoke_icon(s):
    # A cloud of the colour blown from an exhaust pipe.
    c = hexcol(smoke_colors[s]["SmokeColor"]) if isinstance(smoke_colors[s]["SmokeColor"], str) else smoke_colors[s]["SmokeColor"]
    puffs = [("IconPuff1", (-18, -4), 30), ("IconPuff2", (2, 14), 40), ("IconPuff3", (26, 2), 30),
             ("IconPuff4", (12, -10), 22), ("IconPuff5", (32, 20), 20)]
    out = [r_("IconPipe", (-38, -14), (18, 10), [0.7, 0.72, 0.76, 1])]
    # Rims first, so one puff's rim does not cross another puff.
    if luminance(c) < 0.25:
        out += [r_(n + "Rim", p, (d + 4, d + 4), RIM) for n, p, d in puffs]
    return out + [r_(n, p, (d, d), c) for n, p, d in puffs]

LISTS = [("Cars", 5, "OnClickCarBtn", bike_icon, "vehicleLocks"),
         ("Jets", 6, "OnClickJetBtn", jet_icon, "jetLocks"),
         ("Guns", 6, "OnClickGunBtn", gun_icon, "gunLocks"),
         ("Smokes", 10, "OnClickSmokeBtn", smoke_icon, "smokeLocks")]

def mini_lock():
    # A small padlock in the button's corner (the big one is the showroom's lock badge).
    return node("Lock", [rt((1, 1), (-16, -18), (22, 26))], [
        node("Shackle", [rt((0.5, 1), (0, -7), (14, 14)), image([0.72, 0.74, 0.78, 1], False)],
             [node("Hole", [rt((0.5, 0.5), (0, -2), (7, 9)), image([0.1, 0.11, 0.14, 1], False)])]),
        node("Body", [rt((0.5, 0), (0, 8), (22, 16)), image([0.95, 0.74, 0.2, 1], False)])], active=False)

# The list shows every item without scrolling: a long list (the ten smokes) gets narrower buttons.
LIST_W = 1280 - 160
def item_list(name, n, method, icon):
    w = min(ITEM_W, (LIST_W + 8) // n - 8)
    items = []
    for i in range(n):
        path = f"Canvas/{name}/Viewport/Content/{i}"
        items.append({"prefab": "GarageItem", "name": str(i),
                      "components": [{"type": "RectTransform", "sizeDelta": [w, ITEM_H]},
                                     {"type": "Zix_Button", "onClick": [call(method, {"ref": path})]}],
                      "children": icon(i) + [mini_lock()]})
    return node(name, [rt((0, 0), (0, 50), (LIST_W - 1280, ITEM_H + 16), (1, 0), (0.5, 0)),
                       image([0.04, 0.05, 0.07, 0.7]),
                       {"type": "ScrollRect", "content": {"ref": f"Canvas/{name}/Viewport/Content"},
                        "viewport": {"ref": f"Canvas/{name}/Viewport"}, "vertical": False,
                        "horizontalScrollbar": {"ref": f"Canvas/{name}/Scrollbar"}}],
                [node("Viewport", [rt((0, 0), (0, 4), (0, -8), (1, 1))],
                      [node("Content", [rt((0.5, 0.5), (0, 0), (n * (w + 8) - 8, ITEM_H)),
                                        {"type": "HorizontalLayoutGroup", "spacing": 8}], items)]),
                 node("Scrollbar", [rt((0, 0), (0, 0), (0, 4), (1, 0), (0.5, 0)),
                                    {"type": "Scrollbar", "size": 0.5}])],
                active=(name == "Cars"))

HEADINGS = ["Acceleration", "Speed", "Handling"]
def stat_bar(k, y):
    base = f"Canvas/SpecificationBox/Bar{k}"
    def layer(nm, color):
        return node(nm, [rt((0, 0), (0, 0), (0, 0), (1, 1)),
                         {"type": "Slider", "minValue": 0, "maxValue": 100, "wholeNumbers": True,
                          "interactable": False, "fillRect": {"ref": f"{base}/Track/{nm}/Fill"}}],
                    [node("Fill", [rt((0, 0), (0, 0), (0, 0), (1, 1)), image(color, False)])])
    return node(f"Bar{k}", [rt((0, 1), (0, y), (-36, 58), (1, 1), (0.5, 1))], [
        node("Heading", [rt((0, 1), (0, 0), (-80, 26), (1, 1), (0, 1)), text(HEADINGS[k], 20, align="MiddleLeft", bold=True)]),
        node("Number", [rt((1, 1), (0, 0), (80, 26), (1, 1), (1, 1)), text("0%", 20, ORANGE, "MiddleRight", True)]),
        node("Track", [rt((0, 0), (0, 6), (0, 18), (1, 0), (0.5, 0)), image([0.16, 0.17, 0.2, 1], False)], [
            layer("Green", [0.25, 0.85, 0.35, 1]),
            layer("Red", [0.9, 0.22, 0.18, 1]),
            layer("Normal", [0.92, 0.92, 0.95, 1])])])

specs = node("SpecificationBox", [rt((0, 0.5), (190, 22), (340, 306)), image(PANEL)], [
    node("Title", [rt((0, 1), (0, -8), (-36, 30), (1, 1), (0.5, 1)), text("STATISTICS", 22, (1, 0.85, 0.3, 1), "MiddleLeft", True)]),
    # The viewed bike's top speed and 0-100 km/h time, under its name.
    node("Figures", [rt((0, 1), (0, -40), (-36, 26), (1, 1), (0.5, 1)), text("", 18, (0.92, 0.93, 0.97, 1), "MiddleLeft", True)]),
    stat_bar(0, -72), stat_bar(1, -132), stat_bar(2, -192),
    node("PriceBar", [rt((0, 0), (0, 12), (-36, 40), (1, 0), (0.5, 0)), image([0.96, 0.55, 0.1, 0.22], False),
                      {"type": "TweenScale", "from": [0.9, 0.9, 1], "to": [1, 1, 1], "duration": 0.25, "ease": "EaseOut"}], [
        node("Label", [rt((0, 0), (10, 0), (-20, 0), (1, 1)), text("PRICE", 20, (0.9, 0.9, 0.9, 1), "MiddleLeft", True)]),
        node("Price", [rt((0, 0), (-10, 0), (-20, 0), (1, 1)), text("", 24, ORANGE, "MiddleRight", True)])], active=False),
])

def highlight(name, y):
    return node(name, [rt((1, 0.5), (-214, y), (8, 56)), image(ORANGE, False)], active=False)

cat_y = [170, 104, 38, -28]  # SMOKE ends 20 units above the action button (PLAY, BUY, FIT)
categories = [
    button("BikesBtn", "BIKES", (1, 0.5), (-110, cat_y[0]), (180, 56), [0.2, 0.22, 0.28, 1], "OnClickBackBtn", font=24),
    button("JetsBtn", "JETS", (1, 0.5), (-110, cat_y[1]), (180, 56), [0.2, 0.22, 0.28, 1], "OnClickJetCategroiesBtn", font=24),
    button("GunsBtn", "GUNS", (1, 0.5), (-110, cat_y[2]), (180, 56), [0.2, 0.22, 0.28, 1], "OnClickGunsCategroiesBtn", font=24),
    button("SmokeBtn", "SMOKE", (1, 0.5), (-110, cat_y[3]), (180, 56), [0.2, 0.22, 0.28, 1], "OnclickSmokeCategroies", font=24),
    highlight("jetsCateSelected", cat_y[1]), highlight("GunsCatSelected", cat_y[2]),
    highlight("SmokeCateSelected", cat_y[3]),
]

act = ((1, 0), (-130, 252), (220, 64))
actions = [
    button("SelectCarBtn", "PLAY", *act, GREEN, "OnClickSeletCar", font=32),
    button("BuyCarBtn", "BUY", *act, ORANGE, "BuyCar", active=False, font=32),
    button("SelectJetBtn", "FIT", *act, GREEN, "OnClickSelectJet", active=False, font=32),
    button("BuyJetBtn", "BUY", *act, ORANGE, "BuyJet", active=False, font=32),
    button("SelectGunBtn", "FIT", *act, GREEN, "OnClickSelectGun", active=False, font=32),
    button("BuyGunBtn", "BUY", *act, ORANGE, "BuyGun", active=False, font=32),
    button("SelectColorBtn", "FIT", *act, GREEN, "OnClickSelectSmoke", active=False, font=32),
    button("BuyColorBtn", "BUY", *act, ORANGE, "BuySmoke", active=False, font=32),
    button("BackFromCategoryBtn", "BACK", (1, 0), (-370, 252), (160, 64), [0.3, 0.32, 0.38, 1], "OnClickBackBtn", active=False, font=26),
    # Above the statistics panel, clear of its corner.
    button("BackBtn", "<", (0, 0.5), (40, 215), (52, 52), [0.3, 0.32, 0.38, 1], "OnClickBackBtn", active=False, font=30),
]

def arrows(prev, nxt):
    return [button("Prev", "<", (0, 0.5), (-36, 0), (60, ITEM_H), [0.2, 0.22, 0.28, 1], prev, font=36),
            button("Next", ">", (1, 0.5), (36, 0), (60, ITEM_H), [0.2, 0.22, 0.28, 1], nxt, font=36)]

# Previous/next arrows sit inside each list so they show and hide with it.
lists = []
for (name, n, method, icon, locks), (prev, nxt) in zip(LISTS, [("PreviousCar", "NextCar"), ("PreviousJet", "NextJet"),
                                                              ("PreviousGun", "NextGun"), ("PreviousColor", "NextColor")]):
    l = item_list(name, n, method, icon)
    l["children"] += arrows(prev, nxt)
    lists.append(l)

top = node("TopBar", [rt((0, 1), (0, 0), (0, 64), (1, 1), (0.5, 1)), image(PANEL)], [
    button("MainMenuBtn", "< MENU", (0, 0.5), (90, 0), (150, 46), [0.3, 0.32, 0.38, 1], "OnClickBackToMainMenuBtn", font=22),
    node("Title", [rt((0, 0.5), (290, 0), (220, 50)), text("GARAGE", 34, (1, 1, 1, 1), "MiddleLeft", True)]),
    node("CashBox", [rt((1, 0.5), (-330, 0), (200, 44)), image([0.12, 0.14, 0.18, 1])], [
        node("Label", [rt((0, 0), (10, 0), (-20, 0), (1, 1)), text("CASH", 18, (0.6, 0.9, 0.6, 1), "MiddleLeft", True)]),
        node("Cash", [rt((0, 0), (-10, 0), (-20, 0), (1, 1)), text("0", 24, (1, 1, 1, 1), "MiddleRight", True)])]),
    node("GoldBox", [rt((1, 0.5), (-115, 0), (190, 44)), image([0.12, 0.14, 0.18, 1])], [
        node("Label", [rt((0, 0), (10, 0), (-20, 0), (1, 1)), text("GOLD", 18, (0.95, 0.78, 0.25, 1), "MiddleLeft", True)]),
        node("Gold", [rt((0, 0), (-10, 0), (-20, 0), (1, 1)), text("0", 24, (1, 1, 1, 1), "MiddleRight", True)])]),
])

banner = lambda name, msg, active: node(name, [rt((0.5, 1), (0, -92), (520, 36)), image([0.06, 0.07, 0.1, 0.6], False)],
                                        [node("Text", [rt((0, 0), (0, 0), (0, 0), (1, 1)), text(msg, 20, (0.92, 0.93, 0.97, 1))])], active)

overlays = [
    banner("GarageSelectionPanel", "Pick your bike and press PLAY to ride", False),
    banner("TapBtnPanel", "Tap an item to try it on the bike", True),
    node("LockedBar", [rt((0.5, 0), (0, 232), (420, 40)), image([0.45, 0.1, 0.1, 0.85], False)],
         [node("LockedText", [rt((0, 0), (0, 0), (0, 0), (1, 1)), text("", 22, bold=True)])], active=False),
    {"prefab": "Padlock", "name": "LockBtn", "active": False,
     "components": [rt((0.5, 0.5), (0, 150), (44, 52)),
                    {"type": "TweenScale", "from": [0.6, 0.6, 1], "to": [1.3, 1.3, 1], "duration": 0.35, "ease": "BounceOut"}]},
    node("NotEnoughCash", [rt((0.5, 0.5), (0, 40), (460, 90)), image([0.5, 0.08, 0.08, 0.95]),
                           {"type": "TweenScale", "from": [0.5, 0.5, 1], "to": [1, 1, 1], "duration": 0.3, "ease": "BounceOut"},
                           {"type": "TweenColor", "from": [1, 0.75, 0.2, 1], "to": [0.5, 0.08, 0.08, 0.95], "duration": 0.45,
                            "ease": "EaseOut"}],
         [node("Text", [rt((0, 0), (0, 0), (0, 0), (1, 1)), text("NOT ENOUGH CASH", 32, bold=True)])], active=False),
]

exit_panel = {"prefab": "DialogPanel", "name": "exitPanel", "active": False,
              "components": [{"type": "FocusScope", "firstSelected": {"ref": "Canvas/exitPanel/No"},
                              "cancelButton": {"ref": "Canvas/exitPanel/No"}}],
              "children": [
                  node("Question", [rt((0.5, 0.5), (0, 92), (600, 56)), text("Leave the trails?", 40, bold=True)]),
                  node("Detail", [rt((0.5, 0.5), (0, 30), (600, 60)), text("Your bikes and cash are saved.", 22, (0.85, 0.87, 0.93, 1))]),
                  button("Yes", "QUIT", (0.5, 0.5), (-150, -90), (260, 76), [0.8, 0.24, 0.2, 1], "OnYesClick", font=30),
                  button("No", "KEEP RIDING", (0.5, 0.5), (150, -90), (260, 76), ORANGE, "OnNoClick", font=30)]}
save_notice = {"prefab": "SaveNotice", "components": [{"type": "RectTransform", "anchoredPosition": [0, -136]}]}
loading = node("LoadingScreen", [rt((0, 0), (0, 0), (0, 0), (1, 1)), image([0.02, 0.03, 0.06, 1])],
               [node("Text", [rt((0.5, 0.5), (0, 0), (600, 80)), text("LOADING...", 40, bold=True)])], active=False)

def S(k, layer): return {"ref": f"Canvas/SpecificationBox/Bar{k}/Track/{layer}"}
def T(k, n): return {"ref": f"Canvas/SpecificationBox/Bar{k}/{n}"}

locks = {}
for name, n, method, icon, field in LISTS:
    locks[field] = [{"ref": f"Canvas/{name}/Viewport/Content/{i}/Lock"} for i in range(n)]

shown = [{"CarObject": {"ref": f"Showroom/Turntable/Bike{b}"}, "GunParent": {"ref": f"Showroom/Turntable/Bike{b}/Guns"},
          "JetParent": {"ref": f"Showroom/Turntable/Bike{b}/Jets"}, "Smoke": {"ref": f"Showroom/Turntable/Bike{b}/Smoke"}}
         for b in range(5)]

def ref(p): return {"ref": p}

garage = {"type": "GarageManager",
          "CarScroll": ref("Canvas/Cars"), "JetScroll": ref("Canvas/Jets"), "GunScoll": ref("Canvas/Guns"),
          "SomkeScroll": ref("Canvas/Smokes"),
          "jetsCateSelected": ref("Canvas/jetsCateSelected"), "GunsCatSelected": ref("Canvas/GunsCatSelected"),
          "SmokeCateSelected": ref("Canvas/SmokeCateSelected"), "SpecificationBox": ref("Canvas/SpecificationBox"),
          "BackFromCategoryBtn": ref("Canvas/BackFromCategoryBtn"), "BackBtn": ref("Canvas/BackBtn"),
          **{k: ref(f"Canvas/{k}") for k in ["SelectCarBtn", "BuyCarBtn", "SelectJetBtn", "BuyJetBtn", "SelectGunBtn",
                                            "BuyGunBtn", "SelectColorBtn", "BuyColorBtn", "LockBtn", "NotEnoughCash",
                                            "LoadingScreen", "exitPanel", "LockedBar", "GarageSelectionPanel", "TapBtnPanel"]},
          "LockedText": ref("Canvas/LockedBar/LockedText"),
          "CarsInfo": "asset:CarsData.json", "JetsInfo": "asset:JetsData.json", "GunsInfo": "asset:GunsData.json",
          "smokeInfo": "asset:SmokeColorsData.json",
          "BikeSpecs": "asset:BikeSpecificationAsset.json",
          "carsShownObjects": shown,
          "PlayerCashText": ref("Canvas/TopBar/CashBox/Cash"), "PlayerGoldText": ref("Canvas/TopBar/GoldBox/Gold"),
          "JetCamera": ref("Showroom/Turntable/JetCamera"), "GunCamera": ref("Showroom/Turntable/GunCamera"),
          "SmokeCamera": ref("Showroom/Turntable/SmokeCamera"),
          "unlockParticles": ref("Showroom/Confetti"),
          **locks}
stats = {"type": "UICarStatsHandler",
         "TitleText": ref("Canvas/SpecificationBox/Title"),
         "FiguresText": ref("Canvas/SpecificationBox/Figures"),
         "SliderOne": S(0, "Normal"), "SliderTwo": S(1, "Normal"), "SliderThree": S(2, "Normal"),
         "SliderOneRed": S(0, "Red"), "SliderTwoRed": S(1, "Red"), "SliderThreeRed": S(2, "Red"),
         "SliderOneGreen": S(0, "Green"), "SliderTwoGreen": S(1, "Green"), "SliderThreeGreen": S(2, "Green"),
         "SliderOneTextValue": T(0, "Number"), "SliderTwoText": T(1, "Number"), "SliderThreeText": T(2, "Number"),
         "SliderOneHeading": T(0, "Heading"), "SliderTwoHeading": T(1, "Heading"), "SliderThreeHeading": T(2, "Heading"),
         "PriceBar": ref("Canvas/SpecificationBox/PriceBar"), "TweenBar": ref("Canvas/SpecificationBox/PriceBar"),
         "PriceText": ref("Canvas/SpecificationBox/PriceBar/Price")}

canvas = node("Canvas", [{"type": "RectTransform"}, {"type": "Canvas"},
                         {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                          "matchWidthOrHeight": 0.5},
                         {"type": "FocusNavigator"},
                         {"type": "FocusScope", "firstSelected": ref("Canvas/SelectCarBtn")},
                         garage, stats],
              [top, specs] + lists + categories + actions + overlays +
              [exit_panel, {"prefab": "SaveNotice", "components": [{"type": "RectTransform", "anchoredPosition": [0, -136]}]},
               loading])

# ---- the showroom
cam_pos = [0, 1.45, 4.3]
cam_target = [0, 0.62, 0]
# A close-up faces as it would from `pos` looking at `target`, placed at `at` (standing back from
# `pos`, so the item is framed on the whole bike).
def marker(name, pos, target, at=None):
    return {"name": name, "active": False, "position": at or pos, "rotation": look(pos, target)}

floor_col = [0.14, 0.15, 0.18, 1]
showroom = {"name": "Showroom", "children": [
    box("Floor", [0, 0, 0], [4, 1, 4], floor_col, None, "Plane"),
    box("BackWall", [0, 3.5, -7], [22, 7, 0.3], [0.2, 0.22, 0.28, 1]),
    box("WallLeft", [-8, 3.5, -1], [0.3, 7, 14], [0.17, 0.19, 0.24, 1], [0, -12, 0]),
    box("WallRight", [8, 3.5, -1], [0.3, 7, 14], [0.17, 0.19, 0.24, 1], [0, 12, 0]),
    box("Skirting", [0, 0.25, -6.8], [22, 0.5, 0.2], [0.96, 0.55, 0.1, 1]),
    box("LightStripA", [-3.5, 4.6, -6.8], [4, 0.18, 0.1], [1, 0.97, 0.88, 1]),
    box("LightStripB", [3.5, 4.6, -6.8], [4, 0.18, 0.1], [1, 0.97, 0.88, 1]),
    box("Sign", [0, 3.1, -6.8], [5.2, 1.1, 0.1], [0.1, 0.11, 0.14, 1]),
    box("SignStripe", [0, 2.5, -6.78], [5.2, 0.12, 0.1], [0.96, 0.55, 0.1, 1]),
    box("ShelfLeft", [-5, 1.2, -5.8], [2.4, 0.08, 0.8], [0.3, 0.3, 0.32, 1]),
    box("ShelfLeftHigh", [-5, 2.2, -5.8], [2.4, 0.08, 0.8], [0.3, 0.3, 0.32, 1]),
    cyl_x("TyreStack1", [4.4, 0.2, -5], 0.8, 0.4, [0.06, 0.06, 0.07, 1]),
    box("TyreStack2", [4.4, 0.45, -5], [0.8, 0.15, 0.8], [0.06, 0.06, 0.07, 1], None, "Cylinder"),
    box("TyreStack3", [4.4, 0.75, -5], [0.8, 0.15, 0.8], [0.06, 0.06, 0.07, 1], None, "Cylinder"),
    box("Toolbox", [-4.6, 0.55, -4.6], [1.2, 1.1, 0.6], [0.8, 0.15, 0.12, 1]),
    box("PlatformRim", [0, 0.03, 0], [3.7, 0.03, 3.7], [0.96, 0.55, 0.1, 1], None, "Cylinder"),
    {"name": "Turntable", "components": [{"type": "ShowroomTurntable", "degreesPerSecond": 16}],
     "children": [
         box("Disc", [0, 0.07, 0], [3.4, 0.05, 3.4], [0.28, 0.3, 0.34, 1], None, "Cylinder"),
         box("StripeA", [0, 0.122, 0], [3.2, 0.006, 0.1], [0.38, 0.4, 0.45, 1]),
         box("StripeB", [0, 0.122, 0], [0.1, 0.006, 3.2], [0.38, 0.4, 0.45, 1]),
         marker("JetCamera", [1.5, 1.35, -2.2], [0, 0.85, -0.5], [1.95, 1.45, -2.85]),
         marker("GunCamera", [2.1, 1.5, -1.3], [0, 0.92, 0.55]),
         marker("SmokeCamera", [2.2, 1.0, -2.4], [0.17, 0.7, -1.0], [2.85, 1.05, -3.1]),
     ] + [dict({"prefab": "ShowroomBike", "name": f"Bike{b}", "active": False, "position": [0, 0.12, 0],
                "components": [{"type": "CatalogueBikeLook", "bike": b}]}, **({"children": extras[b]} if extras[b] else {}))
          for b in range(5)]},
    {"name": "Confetti", "position": [0, 1.6, 0], "rotation": [-90, 0, 0],
     "components": [{"type": "ParticleSystem",
                     "main": {"loop": False, "duration": 0.5, "startLifetime": 1.4, "startSpeed": 4, "startSize": 0.08,
                              "gravityModifier": 0.6, "playOnAwake": False, "startColor": [1, 0.8, 0.2, 1]},
                     "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 60}]},
                     "shape": {"shapeType": "Cone", "angle": 40, "radius": 0.2}}]},
]}

objects = [
    {"name": "Atmosphere",
     "components": [{"type": "Atmosphere", "sunColor": [0.8, 0.78, 0.74, 1], "ambientSky": [0.85, 0.85, 0.88, 1],
                     "ambientGround": [0.6, 0.55, 0.5, 1], "ambientIntensity": 1.15, "shadowStrength": 0.5,
                     "fogStart": 300, "fogEnd": 3000}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": cam_pos, "rotation": look(cam_pos, cam_target),
     "components": [{"type": "Camera", "fieldOfView": 42, "backgroundColor": [0.07, 0.08, 0.1, 1]},
                    {"type": "ShowroomCamera", "views": [ref("Showroom/Turntable/JetCamera"),
                                                          ref("Showroom/Turntable/GunCamera"),
                                                          ref("Showroom/Turntable/SmokeCamera")]}]},
    {"name": "Sun", "rotation": [48, -35, 0], "components": [{"type": "Light", "intensity": 1.1}]},
    showroom,
    canvas,
    {"prefab": "SoundManager"}, {"prefab": "AdsManager"}, {"prefab": "AppEventWrapper"},
]



def tidy(v):
    if isinstance(v, float): return round(v, 4)
    if isinstance(v, list): return [tidy(x) for x in v]
    if isinstance(v, dict): return {k: tidy(x) for k, x in v.items()}
    return v

OUT = content_writer.out_root()
content_writer.write(OUT / "prefabs/ShowroomBike.prefab.json", tidy(bike_prefab))
content_writer.write(OUT / "prefabs/BikeJets.prefab.json", tidy(race_jets))
content_writer.write(OUT / "prefabs/BikeGuns.prefab.json", tidy(race_guns))
content_writer.write(OUT / "scenes/Garage.scene.json", tidy({"objects": objects}))
print("wrote scenes/Garage.scene.json, prefabs/ShowroomBike.prefab.json, "
      "prefabs/BikeJets.prefab.json and prefabs/BikeGuns.prefab.json in " + str(OUT))
