"""Builds the models (resources/x/*.x, DirectX text format).

All models fit the unit cube centred on the origin (like the box actor), except the
ball, a sphere of the ball's radius. Coordinates are left-handed (y up) and every
triangle winds clockwise seen from outside, the front-face order the renderer
expects. Convex shapes only: collision uses each model's convex hull.
"""
import argparse
import json
import math
import os
import sys


class Mesh:
    def __init__(self):
        self.positions, self.normals, self.uvs = [], [], []
        self.faces = []  # (i0, i1, i2, material)

    def vertex(self, p, n, uv):
        self.positions.append(p)
        self.normals.append(normalise(n))
        self.uvs.append(uv)
        return len(self.positions) - 1

    def triangle(self, a, b, c, material):
        """Adds a triangle, turned so that it faces away from the origin."""
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        n = cross(sub(pb, pa), sub(pc, pa))
        centre = [(pa[i] + pb[i] + pc[i]) / 3 for i in range(3)]
        outward = add(self.normals[a], add(self.normals[b], self.normals[c]))
        if dot(outward, outward) < 1e-12:
            outward = centre
        if dot(n, outward) < 0:
            b, c = c, b
        self.faces.append((a, b, c, material))

    def polygon(self, points, uvs, material, normal=None):
        """A flat convex polygon with its own vertices (a hard edge all round)."""
        if normal is None:
            normal = cross(sub(points[1], points[0]), sub(points[2], points[0]))
            centre = [sum(p[i] for p in points) / len(points) for i in range(3)]
            if dot(normal, centre) < 0:
                normal = [-x for x in normal]
        idx = [self.vertex(p, normal, uv) for p, uv in zip(points, uvs)]
        for k in range(1, len(idx) - 1):
            self.triangle(idx[0], idx[k], idx[k + 1], material)


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def add(a, b):
    return [a[i] + b[i] for i in range(3)]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def normalise(v):
    length = math.sqrt(dot(v, v))
    return [x / length for x in v] if length > 0 else [0.0, 1.0, 0.0]


def square_uv():
    return [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]


# --- Shapes ---------------------------------------------------------------------------------


def sphere(params):
    m = Mesh()
    r, slices, stacks = params["radius"], params["slices"], params["stacks"]
    rows = []
    for j in range(stacks + 1):
        theta = math.pi * j / stacks  # 0 at the top
        row = []
        for i in range(slices + 1):
            phi = 2 * math.pi * i / slices
            n = [math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi)]
            row.append(m.vertex([r * x for x in n], n, (i / slices, j / stacks)))
        rows.append(row)
    for j in range(stacks):
        for i in range(slices):
            a, b, c, d = rows[j][i], rows[j][i + 1], rows[j + 1][i + 1], rows[j + 1][i]
            if j > 0:
                m.triangle(a, b, c, 0)
            if j < stacks - 1:
                m.triangle(a, c, d, 0)
    return m


def wedge(params):
    """A ramp: rises from the front edge (z = -0.5) to the top of the back face (z = +0.5)."""
    m = Mesh()
    h = 0.5
    m.polygon([[-h, -h, -h], [h, -h, -h], [h, -h, h], [-h, -h, h]], square_uv(), 0)  # bottom
    m.polygon([[-h, h, h], [h, h, h], [h, -h, h], [-h, -h, h]], square_uv(), 0)  # back
    # The slope's plane passes through the origin, so its outward side is given, not guessed.
    m.polygon([[-h, -h, -h], [h, -h, -h], [h, h, h], [-h, h, h]], square_uv(), 0, normal=[0.0, 1.0, -1.0])  # slope
    for x in (-h, h):
        m.polygon([[x, -h, -h], [x, h, h], [x, -h, h]], [(0.0, 1.0), (1.0, 0.0), (1.0, 1.0)], 0)
    return m


def pyramid(params):
    m = Mesh()
    h = 0.5
    base = [[-h, -h, -h], [h, -h, -h], [h, -h, h], [-h, -h, h]]
    m.polygon(base, square_uv(), 0)
    apex = [0.0, h, 0.0]
    for k in range(4):
        m.polygon([base[k], base[(k + 1) % 4], apex], [(0.0, 1.0), (1.0, 1.0), (0.5, 0.0)], 0)
    return m


def prism(params):
    """A roof: a ridge along z, its two slopes meeting at the top."""
    m = Mesh()
    h = 0.5
    for z in (-h, h):
        m.polygon([[-h, -h, z], [h, -h, z], [0.0, h, z]], [(0.0, 1.0), (1.0, 1.0), (0.5, 0.0)], 0)
    m.polygon([[-h, -h, -h], [h, -h, -h], [h, -h, h], [-h, -h, h]], square_uv(), 0)
    m.polygon([[-h, -h, -h], [0.0, h, -h], [0.0, h, h], [-h, -h, h]], square_uv(), 0)
    m.polygon([[h, -h, -h], [0.0, h, -h], [0.0, h, h], [h, -h, h]], square_uv(), 0)
    return m


def lathe(m, profile, slices, materials):
    """Turns a profile of (radius, y) points about the y axis; smooth sides, flat caps.

    `materials` gives the material of each profile segment."""
    ring_normals = []
    for k in range(len(profile) - 1):
        (r0, y0), (r1, y1) = profile[k], profile[k + 1]
        ring_normals.append((y1 - y0, r0 - r1))  # outward normal of the segment in (radial, y)
    for k in range(len(profile) - 1):
        (r0, y0), (r1, y1) = profile[k], profile[k + 1]
        nr, ny = ring_normals[k]
        top, bottom = [], []
        for i in range(slices + 1):
            phi = 2 * math.pi * i / slices
            c, s = math.cos(phi), math.sin(phi)
            n = [nr * c, ny, nr * s]
            bottom.append(m.vertex([r0 * c, y0, r0 * s], n, (i / slices, 1.0)))
            top.append(m.vertex([r1 * c, y1, r1 * s], n, (i / slices, 0.0)))
        for i in range(slices):
            if r0 > 0:
                m.triangle(bottom[i], bottom[i + 1], top[i + 1] if r1 > 0 else top[i], materials[k])
            if r1 > 0:
                m.triangle(bottom[i], top[i + 1], top[i], materials[k])
    for (r, y), material, sign in ((profile[0], materials[0], -1.0), (profile[-1], materials[-1], 1.0)):
        if r <= 0:
            continue
        centre = m.vertex([0.0, y, 0.0], [0.0, sign, 0.0], (0.5, 0.5))
        rim = []
        for i in range(slices):
            phi = 2 * math.pi * i / slices
            c, s = math.cos(phi), math.sin(phi)
            rim.append(m.vertex([r * c, y, r * s], [0.0, sign, 0.0], (0.5 + 0.5 * c, 0.5 + 0.5 * s)))
        for i in range(slices):
            m.triangle(centre, rim[i], rim[(i + 1) % slices], material)


def cylinder(params):
    m = Mesh()
    lathe(m, [(0.5, -0.5), (0.5, 0.5)], params["slices"], [0])
    return m


def bumper(params):
    """A squat post with a bevelled top: striped side (material 0), cream top (material 1)."""
    m = Mesh()
    lathe(m, [(0.5, -0.5), (0.5, 0.28), (0.36, 0.5)], params["slices"], [0, 1])
    return m


def dome(params):
    """Half of an ellipsoid on a flat base: radius 0.5 across, 1 high."""
    m = Mesh()
    stacks = params["stacks"]
    profile = []
    for j in range(stacks + 1):
        a = (math.pi / 2) * j / stacks
        profile.append((0.5 * math.cos(a), -0.5 + math.sin(a)))
    profile[-1] = (0.0, 0.5)
    lathe(m, profile, params["slices"], [0] * stacks)
    return m


SHAPES = {"sphere": sphere, "wedge": wedge, "pyramid": pyramid, "prism": prism, "cylinder": cylinder,
          "bumper": bumper, "dome": dome}


# --- .x text ------------------------------------------------------------------------------


def f(x):
    text = f"{x:.6f}"
    return "0.000000" if text == "-0.000000" else text


def write_x(mesh, materials, name):
    out = ["xof 0303txt 0032", ""]
    out.append(f"Frame {name} {{")
    out.append(" FrameTransformMatrix {")
    out.append("  1.000000,0.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,"
               "0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,0.000000,1.000000;;")
    out.append(" }")
    out.append(f" Mesh {name}Mesh {{")
    n = len(mesh.positions)
    out.append(f"  {n};")
    out += [f"  {f(p[0])};{f(p[1])};{f(p[2])};" + ("," if i < n - 1 else ";") for i, p in enumerate(mesh.positions)]
    nf = len(mesh.faces)
    out.append(f"  {nf};")
    out += [f"  3;{a},{b},{c};" + ("," if i < nf - 1 else ";") for i, (a, b, c, _) in enumerate(mesh.faces)]
    out.append("  MeshNormals {")
    out.append(f"   {n};")
    out += [f"   {f(v[0])};{f(v[1])};{f(v[2])};" + ("," if i < n - 1 else ";") for i, v in enumerate(mesh.normals)]
    out.append(f"   {nf};")
    out += [f"   3;{a},{b},{c};" + ("," if i < nf - 1 else ";") for i, (a, b, c, _) in enumerate(mesh.faces)]
    out.append("  }")
    out.append("  MeshTextureCoords {")
    out.append(f"   {n};")
    out += [f"   {f(uv[0])};{f(uv[1])};" + ("," if i < n - 1 else ";") for i, uv in enumerate(mesh.uvs)]
    out.append("  }")
    out.append("  MeshMaterialList {")
    out.append(f"   {len(materials)};")
    out.append(f"   {nf};")
    out += [f"   {face[3]}" + ("," if i < nf - 1 else ";") for i, face in enumerate(mesh.faces)]
    for mat_name, mat in materials:
        d, s, e = mat["diffuse"], mat["specular"], mat["emissive"]
        out.append(f"   Material {mat_name} {{")
        out.append(f"    {f(d[0])};{f(d[1])};{f(d[2])};{f(d[3])};;")
        out.append(f"    {f(mat['power'])};")
        out.append(f"    {f(s[0])};{f(s[1])};{f(s[2])};;")
        out.append(f"    {f(e[0])};{f(e[1])};{f(e[2])};;")
        if "texture" in mat:
            out.append(f"    TextureFilename {{ \"{mat['texture']}\"; }}")
        out.append("   }")
    out.append("  }")
    out.append(" }")
    out.append("}")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--models", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    with open(args.models, encoding="utf-8") as fp:
        params = json.load(fp)
    os.makedirs(args.out, exist_ok=True)
    for file_name, model in params["models"].items():
        mesh = SHAPES[model["shape"]](model)
        materials = [(name, params["materials"][name]) for name in model["materials"]]
        name = os.path.splitext(file_name)[0].replace("-", "_")
        with open(os.path.join(args.out, file_name), "w", encoding="ascii", newline="\n") as fp:
            fp.write(write_x(mesh, materials, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
