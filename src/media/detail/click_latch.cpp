#include "media/detail/click_latch.h"

namespace sorivane::media::detail {

void ClickLatch::Queue(Kind kind, int button, int x, int y) {
    // A button the engine does not know only tells where the pointer is.
    if (button == 0) kind = Kind::kMove;
    if (kind == Kind::kMove) {
        // Only where the pointer ends up before the next change matters.
        if (!waiting_.empty() && waiting_.back().kind == Kind::kMove) {
            waiting_.back().x = x;
            waiting_.back().y = y;
            return;
        }
    } else if (kind == Kind::kPress) {
        if (waitingButtons_ >= kMaxWaitingChanges) {
            dropped_ |= button;
            return;
        }
        dropped_ &= ~button;
    } else if ((dropped_ & button) != 0) {
        dropped_ &= ~button;
        return;
    }
    waiting_.push_back(Change{kind, button, x, y});
    if (kind != Kind::kMove) ++waitingButtons_;
}

void ClickLatch::Move(int x, int y) { Queue(Kind::kMove, 0, x, y); }

void ClickLatch::Press(int button, int x, int y) { Queue(Kind::kPress, button, x, y); }

void ClickLatch::Release(int button, int x, int y) { Queue(Kind::kRelease, button, x, y); }

int ClickLatch::LatestX() const { return waiting_.empty() ? x_ : waiting_.back().x; }

int ClickLatch::LatestY() const { return waiting_.empty() ? y_ : waiting_.back().y; }

void ClickLatch::NextFrame() {
    const int shownX = x_;
    const int shownY = y_;
    int changed = 0;
    while (!waiting_.empty()) {
        const Change change = waiting_.front();
        if (change.kind == Kind::kMove) {
            if (changed != 0) break;
        } else {
            if ((changed & change.button) != 0) break;
            if (change.kind == Kind::kPress && (change.x != shownX || change.y != shownY)) {
                // The pointer jumped and pressed at once: this frame shows it
                // arriving, the next one the press.
                if (changed == 0) {
                    x_ = change.x;
                    y_ = change.y;
                }
                break;
            }
            if (change.kind == Kind::kPress) {
                buttons_ |= change.button;
            } else {
                buttons_ &= ~change.button;
            }
            changed |= change.button;
            --waitingButtons_;
        }
        x_ = change.x;
        y_ = change.y;
        waiting_.pop_front();
    }
}

}  // namespace sorivane::media::detail
