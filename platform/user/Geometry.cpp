/*
 * Window geometry: rectangle queries, mapping points between client and screen space, moving,
 * sizing and restacking windows, and finding the window under a screen point. Each entry point
 * takes UserMutex, looks the handle up and reads the window's `rect` and its `client` rect, which
 * is relative to the window. SetWindowPos builds the request under the lock, then releases the
 * lock to send WM_WINDOWPOSCHANGING, which may edit the request, then finds the window again and
 * applies it. Client recalculation, repainting, WM_WINDOWPOSCHANGED, activation and presentation
 * follow outside the lock. Hit testing works the same way: it snapshots each window under the lock
 * and sends WM_NCHITTEST with the lock released.
 */
#include "platform/user/Geometry.h"

#include "platform/user/BackingStore.h"
#include "platform/user/Focus.h"
#include "platform/user/Input.h"
#include "platform/user/InputState.h"
#include "platform/user/Messaging.h"
#include "platform/user/NonClient.h"
#include "platform/user/Painting.h"
#include "platform/user/Rects.h"
#include "platform/user/WindowApi.h"
#include "platform/user/WindowTable.h"
#include "platform/user/WindowTree.h"

// Fails for an unknown handle or a null output, and then leaves *rect untouched.
BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    std::lock_guard lock(UserMutex());
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    *rect = ScreenRect(w);
    return TRUE;
}

// Only the size of the stored client rect is kept, so a client of {4,24,204,124} gives
// {0,0,200,100}.
BOOL GetClientRect(HWND hwnd, RECT* rect) {
    std::lock_guard lock(UserMutex());
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

namespace {

// Adds the client origin (sign 1) or subtracts it (sign -1). For example, with the origin at
// (100,50), ClientToScreen turns (10,20) into (110,70) and ScreenToClient turns it back.
BOOL ShiftByClientOrigin(HWND hwnd, POINT* point, int sign) {
    std::lock_guard lock(UserMutex());
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr || point == nullptr)
        return FALSE;
    const POINT o = ClientOrigin(w);
    point->x += sign * o.x;
    point->y += sign * o.y;
    return TRUE;
}

}  // namespace

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    return ShiftByClientOrigin(hwnd, point, 1);
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    return ShiftByClientOrigin(hwnd, point, -1);
}

// A null handle stands for the screen, whose origin is (0,0). The offset is the origin of `from`
// minus the origin of `to`: from at (100,50) and to at (30,10) add (70,40) to each point. The low
// word of the result holds dx and the high word holds dy. An unknown non-null handle returns 0 and
// moves no point.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    std::lock_guard lock(UserMutex());
    POINT a{0, 0};
    POINT b{0, 0};
    if (from != nullptr) {
        Window* w = FindWindowLocked(from);
        if (w == nullptr)
            return 0;
        a = ClientOrigin(w);
    }
    if (to != nullptr) {
        Window* w = FindWindowLocked(to);
        if (w == nullptr)
            return 0;
        b = ClientOrigin(w);
    }
    const LONG dx = a.x - b.x;
    const LONG dy = a.y - b.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return int(MAKELPARAM(int(dx), int(dy)));
}

// With repaint FALSE, SWP_NOREDRAW only skips SetWindowPos's own RedrawWindow; the parent still
// repaints the exposed area from Apply.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

// Without SWP_NOACTIVATE, a shown top-level window is also activated.
BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {

// The position request with the unchanged parts filled in. Lock held.
WINDOWPOS Request(const Window* w, HWND after, int x, int y, int cx, int cy, UINT flags) {
    // Flagged parts come from the current rect. Negative sizes are clamped, so a cx of -5 becomes
    // 0.
    WINDOWPOS p{w->handle, after, x, y, cx, cy, flags};
    if ((flags & SWP_NOMOVE) != 0) {
        p.x = w->rect.left;
        p.y = w->rect.top;
    }
    if ((flags & SWP_NOSIZE) != 0) {
        p.cx = w->Width();
        p.cy = w->Height();
    }
    p.cx = std::max(p.cx, 0);
    p.cy = std::max(p.cy, 0);
    return p;
}

// A child is relinked after `after` among its parent's children, and the topmost markers have no
// style effect on it. A top-level window gains or loses WS_EX_TOPMOST before the table places it.
void Reorder(Window* w, HWND after) {
    if (w->IsChild()) {
        if (Window* p = ParentOf(w))
            LinkChild(p, w->handle, after);
        return;
    }
    if (after == HWND_TOPMOST)
        w->exStyle |= WS_EX_TOPMOST;
    if (after == HWND_NOTOPMOST)
        w->exStyle &= ~WS_EX_TOPMOST;
    WindowTable::Instance().PlaceTopLevel(w->handle, after);
}

// Computed under the lock, then read by SetWindowPos after the lock is released, to choose client
// recalculation, repainting, WM_WINDOWPOSCHANGED, activation and the pointer re-rest.
struct Change {
    bool moved = false;
    bool sized = false;
    bool shown = false;
    bool hidden = false;
    // A top-level window hidden from under the pointer: what it covered lies
    // under the pointer now.
    bool uncoveredPointer = false;
};

// Applies the position to the window. Lock held.
Change Apply(Window* w, const WINDOWPOS& p) {
    // `shown` and `hidden` count only a real flip of WS_VISIBLE, so SWP_SHOWWINDOW on a visible
    // window changes nothing. The pointer is tested against the old rect.
    Change c;
    c.moved = p.x != w->rect.left || p.y != w->rect.top;
    c.sized = p.cx != w->Width() || p.cy != w->Height();
    c.shown = (p.flags & SWP_SHOWWINDOW) != 0 && !w->IsVisibleSelf();
    c.hidden = (p.flags & SWP_HIDEWINDOW) != 0 && w->IsVisibleSelf();
    const POINT pointer = CursorPosLocked();
    c.uncoveredPointer = c.hidden && !w->IsChild() && PtInRect(&w->rect, pointer);
    const bool wasShown = IsShown(w);
    // Runs before the rect and the z-order change, so the parent and the siblings beneath repaint
    // what the window covered at its old place. Any restack counts, even one that does not move
    // the window.
    if (wasShown && (c.moved || c.sized || c.hidden || (p.flags & SWP_NOZORDER) == 0))
        InvalidateExposedLocked(w);
    w->rect = RECT{p.x, p.y, p.x + p.cx, p.y + p.cy};
    if ((p.flags & SWP_NOZORDER) == 0)
        Reorder(w, p.hwndInsertAfter);
    if (c.shown)
        w->style |= WS_VISIBLE;
    if (c.hidden)
        w->style &= ~WS_VISIBLE;
    // The pixel store's own mutex nests inside UserMutex here.
    if (w->store != nullptr && c.sized) {
        std::lock_guard pixels(w->store->mutex);
        w->store->Resize(p.cx, p.cy);
    }
    return c;
}

}  // namespace

// The procedure handling WM_WINDOWPOSCHANGING may rewrite `pos`, and it runs unlocked, so the
// window may be gone afterwards; hence the second lookup.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    WINDOWPOS pos{};
    {
        std::lock_guard lock(UserMutex());
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return FALSE;
        pos = Request(w, insertAfter, x, y, width, height, flags);
    }
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, LPARAM(&pos));
    Change change;
    bool topLevel = false;
    {
        std::lock_guard lock(UserMutex());
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return FALSE;
        change = Apply(w, pos);
        topLevel = !w->IsChild();
    }
    if (change.sized || (flags & SWP_FRAMECHANGED) != 0)
        RecalculateClientArea(hwnd);
    // A moved top-level window keeps its pixels, and RequestPresentationOf tells the display. A
    // moved child must redraw at its new place inside the parent.
    const bool repaintSelf = change.sized || change.shown || (change.moved && !topLevel) ||
                             (flags & SWP_FRAMECHANGED) != 0;
    if (repaintSelf && (flags & SWP_NOREDRAW) == 0) {
        RedrawWindow(hwnd, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    // A pure restack sends no WM_WINDOWPOSCHANGED.
    if (change.moved || change.sized || change.shown || change.hidden) {
        SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, LPARAM(&pos));
    }
    if ((flags & SWP_NOACTIVATE) == 0 && topLevel && !change.hidden)
        ActivateTopLevelOf(hwnd);
    RequestPresentationOf(hwnd);
    // This comes last, so the window that is now uncovered hears a move at the resting pointer.
    if (change.uncoveredPointer)
        RestPointerAgain();
    return TRUE;
}

// WM_SIZE carries the client size. Minimised wins when both WS_MAXIMIZE and WS_MINIMIZE are set.
// WM_MOVE carries the rect's corner plus the client offset.
void SendSizeAndMove(HWND hwnd) {
    RECT client{};
    POINT origin{};
    WPARAM kind = SIZE_RESTORED;
    {
        std::lock_guard lock(UserMutex());
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return;
        client = w->client;
        origin = POINT{w->rect.left + client.left, w->rect.top + client.top};
        if ((w->style & WS_MAXIMIZE) != 0)
            kind = SIZE_MAXIMIZED;
        if ((w->style & WS_MINIMIZE) != 0)
            kind = SIZE_MINIMIZED;
    }
    SendMessage(hwnd, WM_SIZE, kind,
                MAKELPARAM(int(client.right - client.left), int(client.bottom - client.top)));
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(int(origin.x), int(origin.y)));
}

// The menu argument is ignored. With a frame of {1,20,1,1}, the client {0,0,200,100} grows to
// {-1,-20,201,101}.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle) {
    if (rect == nullptr)
        return FALSE;
    const RECT frame = FrameThickness(style, exStyle);
    *rect = RECT{rect->left - frame.left, rect->top - frame.top, rect->right + frame.right,
                 rect->bottom + frame.bottom};
    return TRUE;
}

namespace {

// A snapshot taken under the lock, so that HitInto can send messages with the lock released.
struct Candidate {
    HWND hwnd;
    std::vector<HWND> children;  // shown, topmost first, holding the point
    bool clientHolds;
    bool enabled;
};

// What the hit test needs of one window. Lock taken inside.
bool Inspect(HWND hwnd, POINT screen, Candidate* out) {
    // Returns false for an unknown window, a window that is not shown, or a point that misses it.
    // Children are gathered only when the point lies in the client area, so a point over the frame
    // belongs to the window itself.
    std::lock_guard lock(UserMutex());
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr || !IsShown(w) || !HitsWindow(w, screen))
        return false;
    const POINT c = ClientOrigin(w);
    const RECT client{c.x, c.y, c.x + w->client.right - w->client.left,
                      c.y + w->client.bottom - w->client.top};
    *out = Candidate{hwnd, {}, PtInRect(&client, screen) != 0, w->IsEnabledSelf()};
    if (out->clientHolds) {
        for (HWND h : w->children) {
            Window* k = FindWindowLocked(h);
            if (k != nullptr && k->IsVisibleSelf() && HitsWindow(k, screen))
                out->children.push_back(h);
        }
    }
    return true;
}

// Null when the window and everything under the point inside it is transparent.
HWND HitInto(HWND hwnd, POINT screen, LRESULT* hit) {
    // Depth first: each candidate child is searched before its parent is asked. A transparent
    // child lets the search fall through to the next child. A disabled child ends the search over
    // the children, so siblings beneath it are not tried.
    Candidate c{};
    if (!Inspect(hwnd, screen, &c))
        return nullptr;
    for (HWND child : c.children) {
        Candidate k{};
        if (!Inspect(child, screen, &k))
            continue;
        if (!k.enabled)
            break;  // a disabled child hands the point to its parent
        if (HWND found = HitInto(child, screen, hit))
            return found;
    }
    // HTTRANSPARENT returns null, so the caller goes on to the next sibling or top-level window.
    const LRESULT code = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (code == HTTRANSPARENT)
        return nullptr;
    if (hit != nullptr)
        *hit = code;
    return hwnd;
}

}  // namespace

// The top-level list is copied, then each window is tried with the lock released. The first hit
// wins; with no hit, the result is null and HTNOWHERE.
HWND WindowFromPointEx(POINT screen, LRESULT* hit) {
    std::vector<HWND> tops;
    {
        std::lock_guard lock(UserMutex());
        tops = WindowTable::Instance().TopLevels();
    }
    for (HWND top : tops) {
        if (HWND found = HitInto(top, screen, hit))
            return found;
    }
    if (hit != nullptr)
        *hit = HTNOWHERE;
    return nullptr;
}

// `client` is in the parent's client coordinates, and points outside the client area give null.
// The first child in stored order that HitsWindow accepts is returned; if none does, the parent is
// returned.
HWND ChildWindowFromPoint(HWND parent, POINT client) {
    std::lock_guard lock(UserMutex());
    Window* p = FindWindowLocked(parent);
    if (p == nullptr)
        return nullptr;
    const POINT o = ClientOrigin(p);
    const POINT screen{client.x + o.x, client.y + o.y};
    if (client.x < 0 || client.y < 0 || client.x >= p->client.right - p->client.left ||
        client.y >= p->client.bottom - p->client.top)
        return nullptr;
    for (HWND h : p->children) {
        Window* k = FindWindowLocked(h);
        if (k != nullptr && HitsWindow(k, screen))
            return h;
    }
    return parent;
}
