// The 2025-09 package's solution slides: the method, and the fault of each planted solution.
#include "solution.h"

#include "statement.h"

namespace {

const int perframe = 7;  // items that a slide holds

// Title and items go in unescaped, so that a macro such as \problemtitle still works; a caller
// passes plain text through latex() first. Each item must end with its own newline.
std::string frame(const std::string& title, const std::string& items) {
  return "\\begin{frame}\n  \\frametitle{" + title + "}\n  \\begin{itemize}\n" + items + "  \\end{itemize}\n\\end{frame}\n";
}

}  // namespace

// The method slide is fixed text and comes first; with nothing planted it is the whole result.
std::string solution(const settings&, const content& p) {
  std::string t = frame(
      "\\problemtitle",
      "    \\item Take one orientation at a time, $a$ along $x$ and $b$ along $y$, then turned; the answer is the "
      "larger count.\n"
      "    \\item A best rectangle can be moved right and down until a point lies on its left side and one on its top "
      "side: its left edge is some point's $x$, its top edge some point's $y$.\n"
      "    \\item Sweep the left edge $l$ over the distinct $x$ in order; the window holds the points with "
      "$l \\le x \\le l + a$. A segment tree over the distinct $y$, the candidate top edges $t$, with range adds and a "
      "maximum: a point $(x, y)$ entering the window adds 1 over $y \\le t \\le y + b$, and $-1$ when it leaves.\n"
      "    \\item The root's maximum after each step is that window's best. $O(n \\log n)$ for both orientations.\n"
      "    \\item The border is closed: both ends of every range count, and a point on a side is covered.\n"
      "    \\solvestats\n");
  // The faults that the planted solutions show, a frame for each few.
  for (size_t k = 0; k < p.planted.size(); k += perframe) {
    // Starts empty for each slide, and the outer loop's condition ensures at least one item, as
    // LaTeX rejects an itemize without any.
    std::string items;
    // The size check ends a short last slide: 16 plantings give slides of 7, 7 and 2.
    for (size_t i = k; i < p.planted.size() && i < k + perframe; i++) {
      const planting& pg = p.planted[i];
      // Unescaped, an underscore in a name would stop LaTeX outside math mode; latex() turns a_b
      // into a\_b.
      items += "    \\item \\texttt{" + latex(pg.pl->name) + "}: " + latex(pg.pl->what) + "; caught by " + latex(pg.by) + ".\n";
    }
    t += "\n" + frame(k == 0 ? "Pitfalls" : "Pitfalls, continued", items);
  }
  return t;
}
