"""What the page draws for block references against what ezdxf draws for them (page_geometry.py):
a reference repeated in rows and columns is drawn in every cell and the view it opens with frames
them all; a block's attribute definitions are not drawn where the block is placed, while the
reference's attributes and a definition standing in the drawing itself are; the view a drawing
opens with holds the texts that lie in its blocks and the attributes of its references.

usage: block_references_check.py <kvwebhost> <work folder> [grid|attributes|far_texts ...]
(every check without names)
Exit 0 when every check holds, 1 when one fails (the reason is printed), 77 when a module the
check needs is missing.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import ezdxf
    import shapely  # noqa: F401 (covered() needs it)
    import websockets  # noqa: F401
    import page_geometry
    from host_check import Failed, expect
except ImportError as missing:
    print("missing:", missing)
    sys.exit(77)


def grid_drawing(path):
    """An L of two lines placed turned and scaled in three columns and two rows."""
    doc = ezdxf.new("R2018")
    block = doc.blocks.new("CELL")
    block.add_line((0, 0), (2, 0))
    block.add_line((0, 0), (0, 1))
    reference = doc.modelspace().add_blockref("CELL", (10, 20), dxfattribs={
        "rotation": 30, "xscale": 1.5, "yscale": 1.5})
    reference.grid(size=(2, 3), spacing=(5, 4))
    doc.saveas(path)


def attribute_drawing(path):
    """A block with a line and two attribute definitions above it (the upper one constant), placed
    with an attribute below the line; a definition of the drawing's own stands to the right."""
    doc = ezdxf.new("R2018")
    block = doc.blocks.new("TAGGED")
    block.add_line((0, 0), (5, 0))
    block.add_attdef("DEFTAG", (0, 2), dxfattribs={"height": 1})
    # A constant definition is no attribute of the reference either: it is not drawn there.
    block.add_attdef("FIXED", (0, 5), text="SAME", dxfattribs={"height": 1, "flags": 2})
    msp = doc.modelspace()
    reference = msp.add_blockref("TAGGED", (0, 0))
    reference.add_attrib("DEFTAG", "VALUE", (0, -3), dxfattribs={"height": 1})
    msp.add_attdef("OWNTAG", (20, 0), dxfattribs={"height": 1})
    doc.saveas(path)


def far_texts_drawing(path):
    """One short line in the drawing; a block of texts placed far from it, its reference
    carrying an attribute further still."""
    doc = ezdxf.new("R2018")
    block = doc.blocks.new("WORDS")
    block.add_line((0, 0), (1, 0))
    block.add_text("FAR", dxfattribs={"height": 5, "insert": (300, 300)})
    block.add_mtext("WIDE", dxfattribs={"char_height": 5, "insert": (-300, -300)})
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 10))
    reference = msp.add_blockref("WORDS", (1000, 1000), dxfattribs={"xscale": 2, "yscale": 2})
    reference.add_attrib("NOTE", "FURTHER", (2000, 0), dxfattribs={"height": 5})
    doc.saveas(path)


def view_box(page):
    """The display range in the drawing's coordinates."""
    to_drawing = page_geometry.inverse2d(page_geometry.matrix(page.range["DToWMat"]))
    corners = [page_geometry.apply(to_drawing, float(p[0]), float(p[1]))
               for p in (page.range["pt1"], page.range["pt2"])]
    xs, ys = [c[0] for c in corners], [c[1] for c in corners]
    return min(xs), min(ys), max(xs), max(ys)


def holds(box, x, y):
    return box[0] <= x <= box[2] and box[1] <= y <= box[3]


def strokes_in(page, left, bottom, right, top):
    return [s for s in page.segments
            if all(left <= x <= right for x in (s[0], s[2]))
            and all(bottom <= y <= top for y in (s[1], s[3]))]


def check_grid(program, work):
    path = os.path.join(work, "grid.dxf")
    grid_drawing(path)
    page = page_geometry.page_drawing(program, path, work)
    ours = page_geometry.ezdxf_drawing(path)
    expect(abs(ours.length() - 6 * 4.5) < 1e-6, "ezdxf draws six cells of the L")
    seen = page_geometry.covered(ours, page, 0.01)
    expect(seen > 0.99, "the page draws every cell ezdxf draws (%.3f of it)" % seen)
    extra = page_geometry.covered(page, ours, 0.01)
    expect(extra > 0.99, "the page draws nothing ezdxf leaves out (%.3f near it)" % extra)
    box, view = ours.box(), view_box(page)
    # The view frames the extents exactly on their short side: carried back through the view's
    # matrix, its edge may lie a rounding off them.
    slack = 1e-9 * max(box[2] - box[0], box[3] - box[1])
    view = (view[0] - slack, view[1] - slack, view[2] + slack, view[3] + slack)
    expect(holds(view, box[0], box[1]) and holds(view, box[2], box[3]),
           "the view %s frames every cell %s" % (view, box))


def check_attributes(program, work):
    path = os.path.join(work, "attributes.dxf")
    attribute_drawing(path)
    page = page_geometry.page_drawing(program, path, work)
    expect(not strokes_in(page, -0.5, 1.5, 8, 3.5),
           "the block's attribute definition is not drawn where the block is placed")
    expect(not strokes_in(page, -0.5, 4.5, 8, 6.5),
           "the block's constant attribute definition is not drawn where the block is placed")
    expect(strokes_in(page, -0.5, -3.5, 8, -1.5), "the reference's attribute is drawn")
    expect(strokes_in(page, 19.5, -0.5, 30, 1.5), "the drawing's own definition is drawn")
    # ezdxf shows the same: the value and the drawing's own definition, not the block's tag.
    texts = sorted(t[0] for t in page_geometry.ezdxf_drawing(path).texts)
    expect(texts == ["OWNTAG", "VALUE"], "ezdxf draws %s" % texts)


def check_far_texts(program, work):
    path = os.path.join(work, "far.dxf")
    far_texts_drawing(path)
    page = page_geometry.page_drawing(program, path, work)
    view = view_box(page)
    ours = page_geometry.ezdxf_drawing(path)
    expect(len(ours.texts) == 3, "ezdxf draws the three texts")
    # As for the grid: the view frames the extents exactly on its short side, and carried back
    # through the view's matrix its edge may lie a rounding inside them (a text's top without
    # fonts, where the glyph box is the text's cap height).
    slack = 1e-9 * max(view[2] - view[0], view[3] - view[1])
    view = (view[0] - slack, view[1] - slack, view[2] + slack, view[3] + slack)
    for text, rows, cap in ours.texts:
        # The text's own frame: its origin and a point a cap height along and above it.
        x, y = rows[3][0], rows[3][1]
        far = (x + cap * (rows[0][0] + rows[1][0]), y + cap * (rows[0][1] + rows[1][1]))
        expect(holds(view, x, y) and holds(view, *far),
               "the view %s holds the text %s at (%g, %g)" % (view, text, x, y))


CHECKS = {"grid": check_grid, "attributes": check_attributes, "far_texts": check_far_texts}


def main():
    program, work = sys.argv[1], sys.argv[2]
    try:
        for name in sys.argv[3:] or list(CHECKS):
            check = CHECKS[name]
            folder = os.path.join(work, name)
            os.makedirs(folder)
            check(program, folder)
    except Failed as failure:
        print("FAILED:", failure)
        return 1
    print("block references: every check holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
