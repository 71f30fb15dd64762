/*
 * Checks Transform against the same Translate, Scale and RotateDeg steps applied to points by
 * hand, including when it switches to its matrix form. Also tests the vector normalize helpers and
 * Matrix4. The Matrix4 test multiplies points as row vectors by a 16-float array, with translation
 * in elements 12 to 14.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/Matrix3.h"
#include "core/Matrix4.h"
#include "core/Transform.h"
#include "core/VectorMath.h"

using namespace Vesk;

namespace {

const float kPi = 3.1415927f;

// One call on a Transform, and what that call does to a point when applied by hand.
struct Step {
    // A rotation uses only a, in degrees.
    enum Kind { kTranslate, kRotateDeg, kScale } kind;
    float a, b;
};

// Applies the steps in order. The rotation maps (x, y) to (c x + s y, -s x + c y), so 90 degrees
// takes (1, 0) to (0, -1).
Vector2 applyByHand(const std::vector<Step> &steps, Vector2 p) {
    for (const Step &step : steps) {
        if (step.kind == Step::kTranslate) {
            p = {p.x + step.a, p.y + step.b};
        } else if (step.kind == Step::kScale) {
            p = {p.x * step.a, p.y * step.b};
        } else {
            float r = step.a * kPi / 180, c = std::cos(r), s = std::sin(r);
            p = {c * p.x + s * p.y, -s * p.x + c * p.y};
        }
    }
    return p;
}

// Calls UpdateMatrix before GetMatrix, then maps the point as (x, y, 1) and drops the third
// component.
Vector2 applyTransform(Transform &transform, Vector2 p) {
    transform.UpdateMatrix();
    Vector3 result = Matrix3::TransformVector(transform.GetMatrix(), {p.x, p.y, 1});
    return {result.x, result.y};
}

}  // namespace

TEST(Transform, OperationsActInTheOrderTheyAreCalled) {
    using S = Step;
    struct Case {
        const char *name;
        std::vector<Step> steps;
        // In this table the simple form is expected where there is at most one rotation or scale
        // and no scale after a translation. Every other case expects the matrix form.
        bool matrixForm;
    } cases[] = {
        {"nothing", {}, false},
        {"translations", {{S::kTranslate, 3, 4}, {S::kTranslate, -1, 2}}, false},
        {"rotation about a pivot", {{S::kTranslate, -5, -6}, {S::kRotateDeg, 30, 0}, {S::kTranslate, 5, 6}}, false},
        {"scale then translate", {{S::kScale, 2, 3}, {S::kTranslate, 10, 20}}, false},
        {"mirrored sprite", {{S::kRotateDeg, -15, 0}, {S::kScale, -1, 1}, {S::kTranslate, 400, 300}}, true},
        {"rotate, scale, translate", {{S::kRotateDeg, 90, 0}, {S::kScale, 2, 2}, {S::kTranslate, 10, 0}}, true},
        {"translate then scale", {{S::kTranslate, 5, 0}, {S::kScale, 2, 2}}, true},
        {"scale, translate, scale", {{S::kScale, 2, 2}, {S::kTranslate, 10, 0}, {S::kScale, 3, 3}}, true},
        {"rotate, translate, rotate", {{S::kRotateDeg, 90, 0}, {S::kTranslate, 10, 0}, {S::kRotateDeg, 90, 0}}, true},
        {"cropped sprite",
         {{S::kScale, 0.5f, 0.5f}, {S::kTranslate, 3, 4}, {S::kRotateDeg, -40, 0}, {S::kTranslate, -3, -4},
          {S::kTranslate, 515, 388}},
         true},
        {"particle quad",
         {{S::kScale, 1.5f, 1.5f}, {S::kRotateDeg, 75, 0}, {S::kTranslate, 20, 0}, {S::kRotateDeg, -10, 0},
          {S::kTranslate, -20, 0}},
         true},
    };
    const Vector2 points[] = {{0, 0}, {1, 0}, {0, 1}, {-7.5f, 3.25f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Transform transform;
        // Reset must drop this translation, or every point would be off by 99 on both axes.
        transform.Translate(99, 99);
        transform.Reset();
        for (const Step &step : c.steps) {
            if (step.kind == Step::kTranslate)
                transform.Translate(step.a, step.b);
            else if (step.kind == Step::kScale)
                transform.Scale(step.a, step.b);
            else
                transform.RotateDeg(step.a);
        }
        EXPECT_EQ(transform.IsMatrixForm(), c.matrixForm);
        for (const Vector2 &p : points) {
            Vector2 expected = applyByHand(c.steps, p);
            Vector2 actual = applyTransform(transform, p);
            EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "point " << p.x << ", " << p.y;
            EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "point " << p.x << ", " << p.y;
        }
    }
}

TEST(Transform, RotationScaleAndTranslationMapAPoint) {
    Transform transform;
    transform.RotateDeg(90);
    transform.Scale(2, 2);
    transform.Translate(10, 0);
    Vector2 p = applyTransform(transform, {1, 0});
    EXPECT_NEAR(p.x, 10, 1e-5f);
    EXPECT_NEAR(p.y, -2, 1e-5f);
}

TEST(Transform, OneMirrorStaysSimpleASecondNeedsTheMatrix) {
    Transform transform;
    // One mirror stays in the simple form. A second one, though it undoes the first, is expected
    // to need the matrix.
    transform.Scale(-1, 1);
    EXPECT_FALSE(transform.IsMatrixForm());
    EXPECT_NEAR(applyTransform(transform, {1, 0}).x, -1, 1e-6f);
    transform.Scale(-1, 1);
    EXPECT_TRUE(transform.IsMatrixForm());
    EXPECT_NEAR(applyTransform(transform, {1, 0}).x, 1, 1e-6f);
}

TEST(VectorMath, NormalizeKeepsZeroVectors) {
    struct Case {
        Vector2 in;
        Vector2 expected;
    } cases[] = {{{0, 0}, {0, 0}}, {{3, 4}, {0.6f, 0.8f}}, {{0, -2}, {0, -1}}};
    for (const Case &c : cases) {
        // out starts at 9, 9, so the zero case proves that zeros are written.
        Vector2 out{9, 9};
        Normalize2D(c.in, out);
        EXPECT_FLOAT_EQ(out.x, c.expected.x);
        EXPECT_FLOAT_EQ(out.y, c.expected.y);
    }
    Vector3 zero;
    Vector3Normalize(zero);
    EXPECT_EQ(zero.x, 0);
    Vector3 v{0, 3, 4};
    Vector3Normalize(v);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
}

TEST(Matrix4, ViewAndProjectionOfRowVectors) {
    auto transformPoint = [](const float m[16], Vector3 p) {
        return Vector3{p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                       p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
    };
    float view[16];
    // With the eye at z = -10 facing the origin and y up, the origin lands at view depth 10, and x
    // and y pass through unchanged.
    Matrix4::SetLookAt(view, {0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    Vector3 origin = transformPoint(view, {0, 0, 0});
    EXPECT_FLOAT_EQ(origin.z, 10);
    Vector3 right = transformPoint(view, {1, 2, 0});
    EXPECT_FLOAT_EQ(right.x, 1);
    EXPECT_FLOAT_EQ(right.y, 2);

    float projection[16];
    // With a width of 800, a height of 600, near 1 and far 11, (400, 300) maps to x = 1 and y = 1,
    // the far plane to z = 1 and the near plane to z = 0.
    Matrix4::SetOrthographic(projection, 800, 600, 1, 11);
    Vector3 corner = transformPoint(projection, {400, 300, 11});
    EXPECT_FLOAT_EQ(corner.x, 1);
    EXPECT_FLOAT_EQ(corner.y, 1);
    EXPECT_FLOAT_EQ(corner.z, 1);
    EXPECT_FLOAT_EQ(transformPoint(projection, {0, 0, 1}).z, 0);

    // Row vectors: scaling first, then rotation, then translation is S x R x T.
    float scaling[16], rotation[16], translation[16], world[16];
    Matrix4::SetScaling(scaling, 2, 2, 1);
    Matrix4::SetRotationZ(rotation, kPi / 2);
    Matrix4::SetTranslation(translation, 10, 0, 0);
    Matrix4::Multiply(world, scaling, rotation);
    // The output is also the first operand here, and the expected result needs Multiply to handle
    // that.
    Matrix4::Multiply(world, world, translation);
    // Traced: (1, 0, 0) scales to (2, 0, 0), turns to (0, 2, 0) and moves to (10, 2, 0). This turn
    // runs opposite to RotateDeg's.
    Vector3 p = transformPoint(world, {1, 0, 0});
    EXPECT_NEAR(p.x, 10, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f);
}
