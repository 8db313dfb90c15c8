#include "mainlayout.h"

#include "app/controlids.h"

namespace mainlayout {
namespace {

enum Edge : int { kLeft, kTop, kRight, kBottom };

// How one edge of a control is placed.
enum class RuleKind {
    Own,          // where it was first placed
    AfterEdge,    // an edge of another control plus a distance
    ClientInset,  // the client edge minus a distance
    BeforeEdge,   // an edge of another control minus a distance
    Span,         // the opposite edge plus the first width or height
};

struct EdgeRule {
    RuleKind kind = RuleKind::Own;
    int control = 0;  // AfterEdge, BeforeEdge
    Edge edge = kLeft;
};

struct ControlRule {
    int control;
    std::array<EdgeRule, 4> edges;  // left, top, right, bottom
};

constexpr EdgeRule Own{RuleKind::Own};
constexpr EdgeRule Span{RuleKind::Span};
constexpr EdgeRule ClientInset{RuleKind::ClientInset};
constexpr EdgeRule After(int control, Edge edge)
{
    return {RuleKind::AfterEdge, control, edge};
}
constexpr EdgeRule Before(int control, Edge edge)
{
    return {RuleKind::BeforeEdge, control, edge};
}

// The buttons 1016 and 1058 and the group 1102 sit inside the panel group,
// so their distances to its bottom come out negative and they ride with its
// lower edge; 1058 starts at the client's lower edge and so stays just
// below what can be seen.
const std::array<ControlRule, 12> kRules = {{
    {kCtlPanelGroup, {Own, After(kCtlBanner, kBottom), Span, ClientInset}},
    {kCtlPerfTestGroup, {Own, After(kCtlPanelGroup, kBottom), Span, ClientInset}},
    {kCtlPerfTestButton, {Own, After(kCtlPanelGroup, kBottom), Before(kCtlPerfTestGroup, kLeft), ClientInset}},
    {kCtlMakeTestLogButton, {Own, After(kCtlPerfTestButton, kBottom), Before(kCtlPerfTestGroup, kLeft), ClientInset}},
    {kCtlFrameList, {After(kCtlPanelGroup, kRight), Own, ClientInset, ClientInset}},
    {kCtlDecodePane, {After(kCtlFrameList, kRight), Own, ClientInset, ClientInset}},
    {kCtlBanner, {Own, Own, ClientInset, Before(kCtlSerialFrameLabel, kTop)}},
    {kCtlFrameDecodeLabel, {After(kCtlFrameList, kRight), After(kCtlBanner, kBottom), Span, Span}},
    {kCtlAirFrameLabel, {After(kCtlPanelGroup, kRight), After(kCtlDecodePane, kBottom), Span, Span}},
    {kCtlAirFrameList, {After(kCtlPanelGroup, kRight), After(kCtlDecodePane, kBottom), ClientInset, ClientInset}},
    {kCtlAirDecodePane, {After(kCtlAirFrameList, kRight), After(kCtlDecodePane, kBottom), ClientInset, ClientInset}},
    {kCtlAirDecodeLabel, {After(kCtlAirFrameList, kRight), After(kCtlDecodePane, kBottom), Span, Span}},
}};

int EdgeOf(const Rect& rect, Edge edge)
{
    switch (edge) {
    case kLeft:
        return rect.left;
    case kTop:
        return rect.top;
    case kRight:
        return rect.right;
    case kBottom:
        return rect.bottom;
    }
    return 0;
}

int ClientEdge(Size client, Edge edge)
{
    return edge == kRight ? client.width : edge == kBottom ? client.height : 0;
}

Rect At(const Rects& rects, int control)
{
    const auto found = rects.find(control);
    return found == rects.end() ? Rect{} : found->second;
}

// Span edges measure the size along their axis.
int SizeAlong(const Rect& rect, Edge edge)
{
    return edge == kLeft || edge == kRight ? rect.Width() : rect.Height();
}

}  // namespace

const std::array<int, 12>& AnchoredControls()
{
    static const std::array<int, 12> controls = [] {
        std::array<int, 12> ids{};
        for (size_t i = 0; i < kRules.size(); ++i)
            ids[i] = kRules[i].control;
        return ids;
    }();
    return controls;
}

Record RecordLayout(const Rects& rects, Size client)
{
    Record record;
    for (const ControlRule& rule : kRules) {
        const Rect own = At(rects, rule.control);
        std::array<int, 4> values{};
        for (int e = kLeft; e <= kBottom; ++e) {
            const Edge edge = static_cast<Edge>(e);
            const EdgeRule& r = rule.edges[e];
            switch (r.kind) {
            case RuleKind::Own:
                values[e] = EdgeOf(own, edge);
                break;
            case RuleKind::AfterEdge:
                values[e] = EdgeOf(own, edge) - EdgeOf(At(rects, r.control), r.edge);
                break;
            case RuleKind::ClientInset:
                values[e] = ClientEdge(client, edge) - EdgeOf(own, edge);
                break;
            case RuleKind::BeforeEdge:
                values[e] = EdgeOf(At(rects, r.control), r.edge) - EdgeOf(own, edge);
                break;
            case RuleKind::Span:
                values[e] = SizeAlong(own, edge);
                break;
            }
        }
        record.values[rule.control] = values;
    }
    return record;
}

Rects MoveLayout(const Record& record, Rects rects, Size client)
{
    for (const ControlRule& rule : kRules) {
        const auto found = record.values.find(rule.control);
        if (found == record.values.end())
            continue;
        const std::array<int, 4>& values = found->second;
        std::array<int, 4> placed{};
        // Left and top first: a Span edge adds to them.
        for (int e : {kLeft, kTop, kRight, kBottom}) {
            const Edge edge = static_cast<Edge>(e);
            const EdgeRule& r = rule.edges[e];
            switch (r.kind) {
            case RuleKind::Own:
                placed[e] = values[e];
                break;
            case RuleKind::AfterEdge:
                placed[e] = EdgeOf(At(rects, r.control), r.edge) + values[e];
                break;
            case RuleKind::ClientInset:
                placed[e] = ClientEdge(client, edge) - values[e];
                break;
            case RuleKind::BeforeEdge:
                placed[e] = EdgeOf(At(rects, r.control), r.edge) - values[e];
                break;
            case RuleKind::Span:
                placed[e] = placed[e == kRight ? kLeft : kTop] + values[e];
                break;
            }
        }
        rects[rule.control] = Rect{placed[kLeft], placed[kTop], placed[kRight], placed[kBottom]};
    }
    return rects;
}

}  // namespace mainlayout
