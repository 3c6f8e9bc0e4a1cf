#include "engine/render/DamageBoxes.h"

#include <algorithm>

namespace engine {

namespace {
// Boxes kept apart while gathering; past this the cheapest joins bring them down to half.
constexpr size_t kGathered = 48;

// The pixels the bounding box of two boxes draws that neither of them needs.
int64_t Waste(const PixelBox& a, const PixelBox& b) {
    return a.Union(b).Area() - a.Area() - b.Area() + a.Intersection(b).Area();
}

// While gathering, boxes join only where their bounding box wastes little beside the smaller of
// them: joined greedily as they come, a small box beside a tall one would make it wider and wider
// along a band. The rest is left to the end, where the cheapest joins go first.
bool JoinsAsItComes(const PixelBox& a, const PixelBox& b) { return Waste(a, b) * 4 <= std::min(a.Area(), b.Area()); }

// `p` less `cut`, as up to four disjoint boxes appended to `out` (rows above and below whole, the
// rest beside).
void Subtract(const PixelBox& p, const PixelBox& cut, std::vector<PixelBox>& out) {
    if (!p.Overlaps(cut)) {
        out.push_back(p);
        return;
    }
    const int y0 = std::max(p.y0, cut.y0), y1 = std::min(p.y1, cut.y1);
    if (p.y0 < cut.y0) out.push_back({p.x0, p.y0, p.x1, cut.y0});
    if (cut.y1 < p.y1) out.push_back({p.x0, cut.y1, p.x1, p.y1});
    if (p.x0 < cut.x0) out.push_back({p.x0, y0, cut.x0, y1});
    if (cut.x1 < p.x1) out.push_back({cut.x1, y0, p.x1, y1});
}

// How many pieces `p` less `cut` leaves.
int PiecesLeft(const PixelBox& p, const PixelBox& cut) {
    if (!p.Overlaps(cut)) return 1;
    return (p.y0 < cut.y0) + (cut.y1 < p.y1) + (p.x0 < cut.x0) + (cut.x1 < p.x1);
}

// What drawing two boxes as their bounding box costs more than drawing them apart (the smaller cut
// where the larger covers it, each piece a rectangle of its own): negative when the join is cheaper.
int64_t JoinCost(const PixelBox& a, const PixelBox& b) {
    const bool aLarger = a.Area() >= b.Area();
    const int apart = 1 + PiecesLeft(aLarger ? b : a, aLarger ? a : b);
    return Waste(a, b) - (apart - 1) * DamageBoxes::kRectOverhead;
}

int64_t CostOf(const std::vector<PixelBox>& boxes) {
    int64_t cost = 0;
    for (const PixelBox& b : boxes) cost += b.Area() + DamageBoxes::kRectOverhead;
    return cost;
}

// Joins the pair of the least `key` while that is no more than `limit`, and until at most `most` are
// left. The keys of all pairs are kept and only those of a joined box worked out again.
template <class Key>
void JoinWhile(std::vector<PixelBox>& boxes, size_t most, int64_t limit, Key key, std::vector<int64_t>& m, std::vector<char>& alive) {
    const size_t n = boxes.size();
    if (n < 2) return;
    m.resize(n * n);
    alive.assign(n, 1);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) m[i * n + j] = key(boxes[i], boxes[j]);
    for (size_t count = n; count > 1; --count) {
        size_t bi = 0, bj = 0;
        int64_t best = 0;
        bool found = false;
        for (size_t i = 0; i < n; ++i)
            if (alive[i])
                for (size_t j = i + 1; j < n; ++j)
                    if (alive[j] && (!found || m[i * n + j] < best)) bi = i, bj = j, best = m[i * n + j], found = true;
        if (count <= most && best > limit) break;
        boxes[bi] = boxes[bi].Union(boxes[bj]);
        alive[bj] = 0;
        for (size_t k = 0; k < n; ++k)
            if (alive[k] && k != bi) {
                const size_t lo = std::min(k, bi), hi = std::max(k, bi);
                m[lo * n + hi] = key(boxes[lo], boxes[hi]);
            }
    }
    size_t kept = 0;
    for (size_t k = 0; k < n; ++k)
        if (alive[k]) boxes[kept++] = boxes[k];
    boxes.resize(kept);
}

// The plain way, to compare with: boxes that overlap become their bounding box, and so do those lying
// close, or the closest while there are more than the limit.
int64_t PlainKey(const PixelBox& a, const PixelBox& b) {
    constexpr int64_t kOverlapping = -(int64_t{1} << 60);
    return a.Overlaps(b) ? kOverlapping + Waste(a, b) : Waste(a, b);
}

// The bounding box of boxes[i] and boxes[j] grown until it overlaps none of the others partly; the
// boxes it takes in are marked in `taken`. Returns the pixels drawn beyond theirs, less the rectangles saved.
int64_t Closure(const std::vector<PixelBox>& boxes, size_t i, size_t j, std::vector<char>& taken, PixelBox& u) {
    std::fill(taken.begin(), taken.end(), 0);
    taken[i] = taken[j] = 1;
    u = boxes[i].Union(boxes[j]);
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t k = 0; k < boxes.size(); ++k)
            if (!taken[k] && u.Overlaps(boxes[k])) {
                taken[k] = 1;
                u = u.Union(boxes[k]);
                grew = true;
            }
    }
    int64_t own = 0, count = 0;
    for (size_t k = 0; k < boxes.size(); ++k)
        if (taken[k]) own += boxes[k].Area(), ++count;
    return u.Area() - own - (count - 1) * DamageBoxes::kRectOverhead;
}

// Replaces the boxes a closure took in by their bounding box `u`.
void TakeIn(std::vector<PixelBox>& boxes, const std::vector<char>& taken, const PixelBox& u) {
    size_t n = 0;
    for (size_t k = 0; k < boxes.size(); ++k)
        if (!taken[k]) boxes[n++] = boxes[k];
    boxes.resize(n);
    boxes.push_back(u);
}
} // namespace

PixelBox PixelBox::Union(const PixelBox& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Intersection(const PixelBox& o) const {
    PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.Empty() ? PixelBox{} : r;
}

void DamageBoxes::Add(PixelBox b) {
    b = b.Intersection({0, 0, w_, h_});
    if (b.Empty()) return;
    size_t best = boxes_.size();
    int64_t bestWaste = 0;
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i].Contains(b)) return;
        const int64_t w = Waste(boxes_[i], b);
        if (best == boxes_.size() || w < bestWaste) best = i, bestWaste = w;
    }
    if (best < boxes_.size() && JoinsAsItComes(boxes_[best], b)) {
        boxes_[best] = boxes_[best].Union(b);
        return;
    }
    boxes_.push_back(b);
    // Many small things far apart: the cheapest joins now, so gathering stays quick.
    if (boxes_.size() >= kGathered) JoinWhile(boxes_, kGathered / 2, 0, JoinCost, costs_, alive_);
}

const std::vector<PixelBox>& DamageBoxes::FinishBoxes(size_t maxRects) {
    maxRects = std::max<size_t>(maxRects, 1);
    plain_ = boxes_;
    JoinWhile(plain_, maxRects, kRectOverhead, PlainKey, costs_, alive_);
    // Those worth drawing as one become one, and no more than the limit are left to cut apart.
    JoinWhile(boxes_, maxRects, 0, JoinCost, costs_, alive_);
    // Disjoint: the larger keep their shape, the smaller lose what the larger cover.
    std::sort(boxes_.begin(), boxes_.end(), [](const PixelBox& a, const PixelBox& b) { return a.Area() > b.Area(); });
    std::vector<PixelBox>&out = out_, &pieces = pieces_, &next = next_;
    out.clear();
    for (const PixelBox& b : boxes_) {
        pieces.assign(1, b);
        for (const PixelBox& o : out) {
            next.clear();
            for (const PixelBox& p : pieces) Subtract(p, o, next);
            pieces.swap(next);
        }
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    boxes_.clear();
    // Cutting may leave more than the limit, or pieces cheaper drawn with a neighbour: the cheapest
    // join (with whatever its bounding box then overlaps) first.
    std::vector<char>&taken = taken_, &bestTaken = bestTaken_;
    while (out.size() > 1) {
        int64_t best = 0;
        PixelBox bestBox, u;
        bool found = false;
        taken.resize(out.size());
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                const int64_t extra = Closure(out, i, j, taken, u);
                if (!found || extra < best) best = extra, bestBox = u, bestTaken = taken, found = true;
            }
        if (out.size() <= maxRects && best > 0) break;
        TakeIn(out, bestTaken, bestBox);
    }
    // Many boxes crossing each other may cut into more pieces than the bounding boxes cost.
    if (CostOf(plain_) < CostOf(out)) out.swap(plain_);
    return out;
}

void DamageBoxes::Finish(std::vector<ScreenRect>& out, size_t maxRects) {
    for (const PixelBox& b : FinishBoxes(maxRects)) out.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
}

} // namespace engine
