/*
 * Builds unit quaternions from angles, axes or directions, turns them into matrices and back into
 * angles, and composes and inverts 4×4 matrices. Products act on column vectors, so the rightmost
 * factor applies first; Euler, eulerAngles and TRS all depend on that order. Rotate and the
 * quaternion-vector product assume unit length and do not check it, while eulerAngles normalizes
 * first. Degenerate input gives a fixed result, such as the identity rotation, instead of a
 * division by zero.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

float Mathf::Repeat(float t, float length)
{
    if (length <= 0)
        return 0;
    // floor, unlike fmod, wraps negatives upward: t = -1 with length 3 gives -1 + 3 = 2. The clamp
    // catches rounding just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0, length);
}

float Mathf::PingPong(float t, float length)
{
    t = Repeat(t, length * 2);
    // Folds a double-length cycle at its middle: t = 5 with length 3 stays 5 in the cycle of 6,
    // then gives 3 - 2 = 1.
    return length - std::fabs(t - length);
}


Quaternion Quaternion::Euler(Vector3 d)
{
    const float hx = d.x * Mathf::Deg2Rad * 0.5f, hy = d.y * Mathf::Deg2Rad * 0.5f, hz = d.z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    // Rightmost first: z, then x, then y. eulerAngles reads its angles from the matrix of this
    // same product, so both must change together.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    const Vector3 a = axis.normalized();
    if (a == Vector3::zero())
        return identity();
    const float h = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from
    // pushing acos out of its domain.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1 - 1e-6f ? 0 : 2 * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero())
        return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // An up parallel to forward gives no right vector, so a world axis that is not close to
    // forward stands in.
    if (r == Vector3::zero())
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::right(), f).normalized();
    const Vector3 u = Vector3::Cross(f, r);
    // The rotation matrix with columns r, u, f, as a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it takes from the diagonal, chosen so that
    // the divisor stays well away from zero. Facing (0, 0, -1) with up along y has diagonal -1, 1,
    // -1 and trace -1, so the y branch runs with s = 4 and gives (0, 1, 0, 0).
    if (trace > 0) {
        const float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::normalized() const
{
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    return n > 1e-9f ? Quaternion{x / n, y / n, z / n, w / n} : identity();
}

Quaternion Quaternion::operator*(Quaternion o) const
{
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    // v + 2w(q×v) + 2q×(q×v)
    const Vector3 q{x, y, z};
    const Vector3 t = Vector3::Cross(q, v) * 2;
    return v + t * w + Vector3::Cross(q, t);
}

namespace {
float Wrap360(float degrees)
{
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360;
    // A tiny negative angle would otherwise read as almost a full turn: -0.00001 becomes 359.99999
    // and then 0.
    if (d >= 360 - 1e-4f)
        d = 0;
    return d;
}
} // namespace

Vector3 Quaternion::eulerAngles() const
{
    // R = Ry · Rx · Rz: R12 = −sin x, R02 = sin y cos x, R22 = cos y cos x, R10 = cos x sin z, R11 = cos x cos z.
    const Matrix4x4 r = Matrix4x4::Rotate(normalized());
    const float sx = std::clamp(-r.m[1][2], -1.0f, 1.0f);
    float ex, ey, ez;
    ex = std::asin(sx);
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(r.m[0][2], r.m[2][2]);
        ez = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        // With x at ±90° the y and z turns share one axis and cannot be told apart, so the whole
        // turn goes to y.
        ey = std::atan2(-r.m[2][0], r.m[0][0]);
        ez = 0;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 t)
{
    Matrix4x4 r;
    r.m[0][3] = t.x, r.m[1][3] = t.y, r.m[2][3] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q)
{
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0][0] = 1 - 2 * (yy + zz), r.m[0][1] = 2 * (xy - wz), r.m[0][2] = 2 * (xz + wy);
    r.m[1][0] = 2 * (xy + wz), r.m[1][1] = 1 - 2 * (xx + zz), r.m[1][2] = 2 * (yz - wx);
    r.m[2][0] = 2 * (xz - wy), r.m[2][1] = 2 * (yz + wx), r.m[2][2] = 1 - 2 * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s)
{
    Matrix4x4 r;
    r.m[0][0] = s.x, r.m[1][1] = s.y, r.m[2][2] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s)
{
    Matrix4x4 r = Rotate(q);
    // Scaling the columns equals multiplying by a scale matrix on the right, so scale acts before
    // rotation.
    for (int row = 0; row < 3; ++row) {
        r.m[row][0] *= s.x;
        r.m[row][1] *= s.y;
        r.m[row][2] *= s.z;
    }
    r.m[0][3] = p.x, r.m[1][3] = p.y, r.m[2][3] = p.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
    return r;
}

Matrix4x4 Matrix4x4::inverse() const
{
    // Gauss-Jordan with partial pivoting; a singular matrix gives the zero matrix.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? 1 : 0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        // Taking the largest remaining entry in the column avoids dividing by a zero or tiny pivot
        // when another row has a better one.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12) {
            Matrix4x4 zero;
            for (auto& row : zero.m)
                for (float& v : row)
                    v = 0;
            return zero;
        }
        if (pivot != c)
            for (int j = 0; j < 8; ++j)
                std::swap(a[c][j], a[pivot][j]);
        const double inv = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j)
            a[c][j] *= inv;
        // Clears the column above and below the pivot, so no back substitution is needed. The
        // factor is saved first because the loop overwrites a[r][c].
        for (int r = 0; r < 4; ++r)
            if (r != c && a[r][c] != 0) {
                const double f = a[r][c];
                for (int j = 0; j < 8; ++j)
                    a[r][j] -= f * a[c][j];
            }
    }
    // The left half is now the identity, which leaves the inverse in the right half.
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = static_cast<float>(a[i][j + 4]);
    return r;
}


} // namespace engine
