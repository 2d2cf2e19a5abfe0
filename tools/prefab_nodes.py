"""Building blocks of prefab text shared by the content generators: a node with its
transform, a mesh part, the renderer that draws a list of parts, and colour helpers."""


def hexc(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def r3(v):
    return [round(float(x), 4) for x in v]


def node(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), comps=None, children=None, layer=None, tag=None,
         active=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    n["transform"] = {"position": r3(pos), "rotation": r3(rot), "scale": r3(scale)}
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def part(mesh, pos, scale, color=None, rot=(0, 0, 0)):
    p = {"mesh": mesh, "position": r3(pos), "scale": r3(scale)}
    if any(rot):
        p["rotation"] = r3(rot)
    if color:
        p["color"] = color
    return p


def renderer(parts, color="#FFFFFF", shading="flat", rim=0.0):
    material = {"color": color, "shading": shading}
    if rim:
        material["rim"] = rim
    return {"type": "MeshRenderer", "mesh": "None", "parts": parts, "material": material}
