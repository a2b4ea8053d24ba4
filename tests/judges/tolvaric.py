#!/usr/bin/env python3
# A plain Python solution, as a competitor would write it: for each orientation, sweep the
# left edge over the points in x order, keeping for each top edge at a point's y the count of
# the window's points below it within the height, in a segment tree of range adds and a max.
import bisect
import sys


def best(pts, w, h):
    ys = sorted(set(y for _, y in pts))
    m = len(ys)
    size = 1
    while size < m:
        size *= 2
    mx = [0] * (2 * size)  # a node's max, its own add included
    ad = [0] * (2 * size)
    index = {y: i for i, y in enumerate(ys)}

    # The top edges at a y value that see point p: from p's y up to p's y plus h.
    span = [(index[y], bisect.bisect_right(ys, y + h)) for _, y in pts]

    def add(lo, hi, v):
        lo += size
        hi += size
        l0, h0 = lo, hi - 1
        while lo < hi:
            if lo & 1:
                mx[lo] += v
                ad[lo] += v
                lo += 1
            if hi & 1:
                hi -= 1
                mx[hi] += v
                ad[hi] += v
            lo >>= 1
            hi >>= 1
        for i in (l0, h0):
            i >>= 1
            while i:
                a, b = mx[2 * i], mx[2 * i + 1]
                mx[i] = (a if a > b else b) + ad[i]
                i >>= 1

    order = sorted(range(len(pts)), key=lambda i: pts[i][0])
    xs = [pts[i][0] for i in order]
    top, right, n = 0, 0, len(order)
    for left in range(n):
        if left and xs[left] == xs[left - 1]:
            continue
        while right < n and xs[right] <= xs[left] + w:
            add(*span[order[right]], 1)
            right += 1
        if mx[1] > top:
            top = mx[1]
        k = left
        while k < n and xs[k] == xs[left]:
            add(*span[order[k]], -1)
            k += 1
    return top


def main():
    data = sys.stdin.buffer.read().split()
    n = int(data[0])
    pts = [(int(data[1 + 2 * i]), int(data[2 + 2 * i])) for i in range(n)]
    a, b = int(data[1 + 2 * n]), int(data[2 + 2 * n])
    if n == 0:
        print(0)
        return
    print(max(best(pts, a, b), best(pts, b, a)))


main()
