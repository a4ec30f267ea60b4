/*
 * Records what each window must repaint and hands out WM_PAINT. Invalidation merges into a
 * per-window update region in client coordinates, together with erase, frame-dirty and
 * internal-paint flags. It sets the owning queue's paintPending, wakes the queue, and spreads to
 * children according to the child mode. TakePaintMessage expects the lock held and finds the first
 * window of the queue needing paint, going through top-level windows and then in pre-order;
 * UpdateWindow sends WM_PAINT directly. RequestPresentationOf forwards to the display after
 * releasing the lock.
 */
#include "platform/user/Painting.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/DisplayBackend.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Messages.h"
#include "platform/user/Messaging.h"
#include "platform/user/PaintQueue.h"
#include "platform/user/WindowTable.h"
#include "platform/user/WindowTree.h"

namespace {

LONG ClientWidth(const Window* w) {
    return w->client.right - w->client.left;
}
LONG ClientHeight(const Window* w) {
    return w->client.bottom - w->client.top;
}

// `region` clipped to the client area, as a new region (client coordinates).
HRGN ClientPart(const Window* w, HRGN region) {
    // A null region means the whole client area. The caller deletes the result.
    HRGN area = CreateRectRgn(0, 0, ClientWidth(w), ClientHeight(w));
    if (region != nullptr)
        CombineRgn(area, area, region, RGN_AND);
    return area;
}

// The window has a frame whenever its client rect differs from its window box.
bool HasFrame(const Window* w) {
    return w->client.left != 0 || w->client.top != 0 || ClientWidth(w) != w->Width() ||
           ClientHeight(w) != w->Height();
}

// The area is in the parent's client coordinates. It is shifted by the child's rect and then by
// its client offset: with the child at (10,10) and a client offset of (2,2), the parent point
// (15,15) becomes (5,5) and then (3,3). The frame is dirtied only if the area touches the child's
// window box. Hidden children are skipped.
void InvalidateChildren(Window* w, HRGN area, bool erase, UINT childMode, bool frame) {
    for (HWND h : w->children) {
        Window* c = FindWindowLocked(h);
        if (c == nullptr || !c->IsVisibleSelf())
            continue;
        // The area in the child's coordinates: window first (for its frame), then client.
        HRGN part = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(part, area, nullptr, RGN_COPY);
        OffsetRgn(part, -c->rect.left, -c->rect.top);
        RECT windowBox{0, 0, c->Width(), c->Height()};
        const bool touchesFrame = frame && HasFrame(c) && RectInRegion(part, &windowBox);
        OffsetRgn(part, -c->client.left, -c->client.top);
        InvalidateLocked(c, part, erase, childMode, touchesFrame);
        DeleteObject(part);
    }
}

// Only the queue is flagged; TakePaintMessage later looks for the window that needs paint.
void MarkPending(Window* w) {
    w->queue->paintPending = 1;
    w->queue->Wake();
}

}  // namespace

// An area that is empty after clipping creates no update region and wakes nobody. The frame is
// marked independently of the client area. RDW_ALLCHILDREN always spreads to children, mode 0
// spreads unless WS_CLIPCHILDREN is set, and RDW_NOCHILDREN never spreads. The mode is passed down
// to the children.
void InvalidateLocked(Window* w, HRGN clientRegion, bool erase, UINT childMode, bool frame) {
    HRGN area = ClientPart(w, clientRegion);
    RECT box{};
    if (GetRgnBox(area, &box) != NULLREGION) {
        if (w->update == nullptr)
            w->update = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(w->update, w->update, area, RGN_OR);
        w->erasePending = w->erasePending || erase;
        MarkPending(w);
    }
    if (frame && HasFrame(w)) {
        w->frameDirty = true;
        MarkPending(w);
    }
    const bool children =
        childMode == RDW_ALLCHILDREN || (childMode == 0 && (w->style & WS_CLIPCHILDREN) == 0);
    // A parent painting over its children's places, frames included, repaints them too.
    if (children)
        InvalidateChildren(w, area, erase, childMode, true);
    DeleteObject(area);
}

// The covered area is the window box cut to the window's region, shifted into the parent's client
// coordinates. Siblings listed after the window lie beneath it.
void InvalidateExposedLocked(Window* w) {
    Window* parent = ParentOf(w);
    if (parent == nullptr)
        return;  // the screen composition shows what lies beneath
    HRGN covered = CreateRectRgn(0, 0, w->Width(), w->Height());
    if (w->region != nullptr)
        CombineRgn(covered, covered, w->region, RGN_AND);
    OffsetRgn(covered, w->rect.left, w->rect.top);
    // The parent repaints; so do the siblings beneath, which it may not invalidate itself.
    InvalidateLocked(parent, covered, true, RDW_NOCHILDREN, false);
    bool below = false;
    for (HWND h : parent->children) {
        if (h == w->handle) {
            below = true;
            continue;
        }
        Window* s = FindWindowLocked(h);
        if (!below || s == nullptr || !s->IsVisibleSelf())
            continue;
        HRGN part = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(part, covered, nullptr, RGN_COPY);
        OffsetRgn(part, -s->rect.left - s->client.left, -s->rect.top - s->client.top);
        InvalidateLocked(s, part, true, RDW_ALLCHILDREN, true);
        DeleteObject(part);
    }
    DeleteObject(covered);
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    {
        std::lock_guard lock(UserMutex());
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return FALSE;
        // A rect becomes a temporary region only when no region is given; the caller's region is
        // never deleted. RDW_INVALIDATE takes precedence over RDW_VALIDATE. Validating with no
        // area drops the whole update region and the erase flag, but leaves the frame and
        // internal-paint flags.
        const UINT childMode = flags & (RDW_ALLCHILDREN | RDW_NOCHILDREN);
        HRGN area = region;
        if (region == nullptr && rect != nullptr)
            area = CreateRectRgnIndirect(rect);
        if ((flags & RDW_INVALIDATE) != 0) {
            InvalidateLocked(w, area, (flags & RDW_ERASE) != 0, childMode,
                             (flags & RDW_FRAME) != 0);
            if ((flags & RDW_INTERNALPAINT) != 0) {
                w->internalPaint = true;
                MarkPending(w);
            }
        } else if ((flags & RDW_VALIDATE) != 0 && w->update != nullptr) {
            if (area == nullptr) {
                DeleteObject(w->update);
                w->update = nullptr;
                w->erasePending = false;
            } else {
                CombineRgn(w->update, w->update, area, RGN_DIFF);
            }
        }
        if (area != region)
            DeleteObject(area);
    }
    // Runs after the lock is released, because UpdateWindow sends messages.
    if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0)
        UpdateWindow(hwnd);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0u));
}

// Validation touches this window only.
BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
    return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

namespace {

// An update region that is empty does not count.
bool NeedsPaint(const Window* w) {
    RECT box{};
    return w->frameDirty || w->internalPaint ||
           (w->update != nullptr && GetRgnBox(w->update, &box) != NULLREGION);
}

}  // namespace

// Due windows are gathered under the lock, parents before children, then sent one at a time. Each
// is checked again first, since an earlier WM_PAINT may have validated or destroyed it.
BOOL UpdateWindow(HWND hwnd) {
    std::vector<HWND> due;
    {
        std::lock_guard lock(UserMutex());
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return FALSE;
        for (Window* d : SubtreePreOrder(w)) {
            if (IsShown(d) && NeedsPaint(d))
                due.push_back(d->handle);
        }
    }
    for (HWND h : due) {
        bool still = false;
        {
            std::lock_guard lock(UserMutex());
            Window* d = FindWindowLocked(h);
            still = d != nullptr && NeedsPaint(d);
        }
        if (still)
            SendMessage(h, WM_PAINT, 0, 0);
    }
    return TRUE;
}

// Top-level windows that are not visible are skipped whole. Only internalPaint is cleared here, so
// the same window is found again until its update region and frame flag are cleared. paintPending
// is reset only after an unfiltered search finds nothing, because a filtered miss says nothing
// about other windows.
bool TakePaintMessage(MessageQueue* queue, HWND filter, MSG* msg) {
    if (queue->paintPending == 0)
        return false;
    for (HWND top : WindowTable::Instance().TopLevels()) {
        Window* t = FindWindowLocked(top);
        if (t == nullptr || !t->IsVisibleSelf())
            continue;
        for (Window* w : SubtreePreOrder(t)) {
            if (w->queue.get() != queue || !IsShown(w) || !NeedsPaint(w))
                continue;
            if (filter != nullptr && w->handle != filter)
                continue;
            *msg = MSG{w->handle, WM_PAINT, 0, 0, 0, {}};
            w->internalPaint = false;
            return true;
        }
    }
    if (filter == nullptr)
        queue->paintPending = 0;
    return false;
}

// The box is in client coordinates and is zeroed when there is nothing to update. An erase request
// goes through RDW_ERASENOW, so UpdateWindow runs with the lock released.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    bool any = false;
    {
        std::lock_guard lock(UserMutex());
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return FALSE;
        RECT box{};
        any = w->update != nullptr && GetRgnBox(w->update, &box) != NULLREGION;
        if (rect != nullptr)
            *rect = any ? box : RECT{};
    }
    if (any && erase)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASENOW);
    return any ? TRUE : FALSE;
}

// The erase argument is ignored. With no update region, the output is made empty and NULLREGION is
// returned; otherwise the result is CombineRgn's region kind.
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL) {
    std::lock_guard lock(UserMutex());
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr || region == nullptr)
        return RGN_ERROR;
    if (w->update == nullptr)
        return SetRectRgn(region, 0, 0, 0, 0) ? NULLREGION : RGN_ERROR;
    return CombineRgn(region, w->update, nullptr, RGN_COPY);
}

// The top-level window is resolved under the lock, and the display is called after the lock is
// released. `area` is passed through to PixelsChanged unchanged.
void RequestPresentationOf(HWND hwnd, const RECT* area) {
    HWND top = nullptr;
    {
        std::lock_guard lock(UserMutex());
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr)
            return;
        top = TopLevelOf(w)->handle;
    }
    DisplayBackend* display = CurrentDisplayBackend();
    if (display == nullptr)
        return;
    if (area != nullptr)
        display->PixelsChanged(top, *area);
    else
        display->PresentationRequested(top);
}
