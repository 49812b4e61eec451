#include "core/boxart/CaseScene.h"

namespace vantrel {

void CaseScene::TurnRelativeToCamera(double pitchDegrees, double turnDegrees) {
    // The camera never moves, so its axes are fixed world axes and the turns apply on the left.
    const Rotation pitch = Rotation::About(CaseCamera::kRight, pitchDegrees);
    const Rotation turn = Rotation::About(CaseCamera::kUp, turnDegrees);
    orientation_ = turn * pitch * orientation_;
}

void CaseScene::PointerPressed(int x, int y) {
    dragX_ = x;
    dragY_ = y;
}

void CaseScene::PointerDragged(int x, int y) {
    TurnRelativeToCamera(dragY_ - y, dragX_ - x);
    dragX_ = x;
    dragY_ = y;
}

Matrix4 CaseScene::ModelViewProjection(double widthPixels, double heightPixels) const {
    return camera_.Projection(widthPixels, heightPixels) * camera_.View() * Matrix4::FromRotation(orientation_);
}

} // namespace vantrel
