"""Drawings of tables made of lines and texts, one per case name, for the table searches.

Usage: table_drawings.py CASE OUT.dxf. Every cell text sits 1 unit right of and 1 unit above
its cell's lower left corner, height 2.5, so its centre lies well inside the cell.
"""
import sys
import ezdxf

doc = ezdxf.new('R2010')
doc.layers.add('ROWS')
doc.layers.add('OTHER')
doc.layers.add('HIDDEN')
msp = doc.modelspace()


def hline(x0, x1, y, **attribs):
    return msp.add_line((x0, y), (x1, y), dxfattribs=attribs)


def vline(x, y0, y1, **attribs):
    return msp.add_line((x, y0), (x, y1), dxfattribs=attribs)


def text(x, y, s):
    msp.add_text(s, dxfattribs={'insert': (x, y), 'height': 2.5})


def table(x0, y0, widths, heights, rows, reverse=False, columns_from=None, mtext=(),
          row_layer='0', below=0):
    """Row lines at every boundary, column lines at every x boundary over the whole height
    (`columns_from` maps a column index to the y its line starts at), and the texts of `rows`
    (bottom up) in their cells; `below` lets every column line reach that far under the base."""
    xs = [x0]
    for w in widths:
        xs.append(xs[-1] + w)
    ys = [y0]
    for h in heights:
        ys.append(ys[-1] + h)
    for y in ys:
        if reverse:
            hline(xs[-1], xs[0], y, layer=row_layer)
        else:
            hline(xs[0], xs[-1], y, layer=row_layer)
    for i, x in enumerate(xs):
        start = (columns_from or {}).get(i, ys[0] - below)
        vline(x, start, ys[-1])
    for r, row in enumerate(rows):
        for c, s in enumerate(row):
            if not s:
                continue
            if (r, c) in mtext:
                msp.add_mtext(s, dxfattribs={'insert': (xs[c] + 1, ys[r] + 4),
                                             'char_height': 2.5, 'attachment_point': 7})
            else:
                text(xs[c] + 1, ys[r] + 1, s)
    return xs, ys


BASIC = [['a1', 'b1', 'c1'], ['a2', '', 'c2'], ['a3', 'b3', 'c3']]
case = sys.argv[1]
if case == 'basic':
    table(0, 0, [20, 30, 25], [10, 10, 10], BASIC)
elif case == 'reversed':
    table(0, 0, [20, 30, 25], [10, 10, 10], BASIC, reverse=True)
elif case == 'two_lines':
    table(0, 0, [20, 30, 25], [10], BASIC[:1])
elif case == 'lowest_row':
    table(0, 0, [20, 30, 25], [15, 10, 10, 10], [['x', 'y', 'z']] + BASIC)
elif case == 'below':
    table(0, 0, [20, 30, 25], [10, 10, 10], BASIC, below=10)
    text(1, -9, 'under')
elif case == 'merged':
    # The row line at y 30 stops at the middle column, whose cell spans 20 to 40.
    xs = [0, 20, 50, 75]
    for y in (0, 10, 20, 40):
        hline(0, 75, y)
    hline(0, 20, 30)
    hline(50, 75, 30)
    for x in xs:
        vline(x, 0, 40)
    for r, row in enumerate([['a1', 'b1', 'c1'], ['a2', 'b2', 'c2'], ['a3', '', 'c3'],
                             ['a4', '', 'c4']]):
        for c, s in enumerate(row):
            if s:
                text(xs[c] + 1, 10 * r + 1, s)
    text(21, 31, 'M')
elif case == 'short_column':
    # The line between the first two columns only bounds the top row.
    table(0, 0, [20, 30, 25], [10, 10, 10], [['a1', 'b1', 'c1'], ['a2', 'b2', 'c2'],
                                             ['a3', 'b3', 'c3']], columns_from={1: 20})
elif case == 'mtext':
    table(0, 0, [30, 30], [10, 10, 10], [['{\\C1;red}', '名称'], ['p', 'q'], ['r', 's']],
          mtext={(0, 0), (0, 1)})
elif case == 'near_border':
    # Column lines 1.5 and 2.5 units right of the left end.
    table(0, 0, [30, 45], [10, 10], [['a1', 'b1'], ['a2', 'b2']])
    vline(1.5, 0, 20)
    vline(2.5, 0, 20)
elif case == 'two_lengths':
    # A table of 180-long rules and a farther right one of 150-long rules.
    table(0, 0, [60, 60, 60], [10, 10], [['L1', 'L2', 'L3'], ['L4', 'L5', 'L6']])
    table(300, 0, [50, 50, 50], [10, 10], [['S1', 'S2', 'S3'], ['S4', 'S5', 'S6']])
elif case == 'two_tables':
    table(0, 0, [20, 30, 25], [10, 10, 10], BASIC)
    table(200, 0, [20, 30, 25], [10, 10], [['d1', 'e1', 'f1'], ['d2', 'e2', 'f2']])
elif case == 'same_right':
    # One rule length to a tenth, two left ends and one rounded right end: 75 and 75.04.
    table(0, 0, [20, 30, 25], [10, 10], [['A1', 'A2', 'A3'], ['A4', 'A5', 'A6']])
    table(0.06, 100, [20, 30, 24.98], [10, 10], [['B1', 'B2', 'B3'], ['B4', 'B5', 'B6']])
elif case == 'same_right_passes':
    # The second pass's table ends where the first one's does.
    table(0, 0, [60, 60, 60], [10, 10], [['L1', 'L2', 'L3'], ['L4', 'L5', 'L6']])
    table(30, 100, [50, 50, 50], [10, 10], [['S1', 'S2', 'S3'], ['S4', 'S5', 'S6']])
elif case == 'uneven':
    # Row lines at 0, 10, 20, 35 and 40: the bands stay 10 high from the base line, so the text
    # at y 31 of the drawn row from 20 to 35 belongs to the band from 30 to 40.
    for y in (0, 10, 20, 35, 40):
        hline(0, 50, y)
    for x in (0, 20, 50):
        vline(x, 0, 40)
    for y, a, b in ((1, 'a1', 'b1'), (11, 'a2', 'b2'), (21, 'a3', 'b3'), (31, 'a4', 'b4')):
        text(1, y, a)
        text(21, y, b)
elif case == 'empty_row':
    table(0, 0, [20, 30, 25], [10, 10, 10, 10], [['a1', 'b1', 'c1'], ['', '', ''],
                                                 ['a3', '', ''], ['', '', 'c4']])
elif case == 'cell_order':
    # The right text of the first cell is drawn first; the second cell holds two texts at one
    # place.
    table(0, 0, [20, 30, 25], [10, 10], [['', '', 'c1'], ['a2', 'b2', 'c2']])
    text(11, 1, 'A')
    text(1, 1, 'B')
    text(21, 1, 'P')
    text(21, 1, 'Q')
elif case == 'layers':
    # Rows of the left table on ROWS, of the right one on OTHER.
    table(0, 0, [20, 30, 25], [10, 10], [['a1', 'b1', 'c1'], ['a2', 'b2', 'c2']],
          row_layer='ROWS')
    table(200, 0, [20, 30, 25], [10, 10], [['d1', 'e1', 'f1'], ['d2', 'e2', 'f2']],
          row_layer='OTHER')
elif case == 'paper':
    table(0, 0, [20, 30, 25], [10, 10, 10], BASIC)
    doc.layouts.get('Layout1').add_circle((10, 10), 5)
elif case == 'groups':
    # Rounding into groups: 100.04 and 100.06 long lines differ; the two 120-long lines are too
    # few; of the 100.0 group, four lines at x 0 (one a repeat of y 10) beat three at x 500.
    for y in (0, 10, 20):
        hline(1000, 1100.06, y)
    hline(0, 120, 100)
    hline(0, 120, 200)
    for y in (0, 10, 10.02, 20, 30):
        hline(0, 100.04, y)
    for y in (0, 10, 20):
        hline(500, 600, y)
    hline(0, 100, 40, layer='HIDDEN')
elif case == 'tie':
    # Three lines at x 500 and three drawn right to left with their left ends at x 700.
    for y in (0, 10, 20):
        hline(500, 600, y)
        hline(800, 700, y + 5)
elif case == 'more':
    for y in (0, 10, 20):
        hline(500, 600, y)
    for y in (0, 10, 20, 30):
        hline(700, 800, y)
elif case == 'distance':
    hline(0, 100, 0)
    hline(100, 0, 7)
    hline(50, 80, 20)
else:
    raise SystemExit('no case ' + case)
doc.saveas(sys.argv[2])
# The invisible flag (group 60) goes in by hand: not every ezdxf writes it for a line.
with open(sys.argv[2], encoding='utf-8') as f:
    drawn = f.read()
with open(sys.argv[2], 'w', encoding='utf-8') as f:
    f.write(drawn.replace('  8\nHIDDEN\n', '  8\nHIDDEN\n 60\n1\n'))
