#pragma once
// The tolerance of every comparison of the server geometry API, and its process-wide default.
//
// Points compare by distance, vectors by the squared length of their difference, both with the
// absolute floor KvBase::kDblEpsilon (1e-10) below equalPoint; lengths, angles and matrix
// entries use equalVector.

class QyGeTol {
public:
    // 1e-11 for both (these constants, not the current default).
    constexpr QyGeTol() = default;
    // One value sets both.
    constexpr explicit QyGeTol(double tol) : m_equalVector(tol), m_equalPoint(tol) {}
    constexpr QyGeTol(const QyGeTol&) = default;
    QyGeTol& operator=(const QyGeTol&) = default;
    QyGeTol& operator=(QyGeTol&&) = default;

    double equalPoint() const { return m_equalPoint; }
    void setEqualPoint(double t) { m_equalPoint = t; }
    double equalVector() const { return m_equalVector; }
    void setEqualVector(double t) { m_equalVector = t; }
    // equalVector rounded to single precision, for the float comparisons of the kernel.
    float equalVectorF() const { return static_cast<float>(m_equalVector); }

private:
    double m_equalVector = 1e-11;
    double m_equalPoint = 1e-11;
};

struct QyGeContext {
    // The process-wide default tolerance, (1e-11, 1e-11) at load. Nothing in this library
    // changes it; it is unguarded.
    static QyGeTol gTol;

    // Nothing to prepare: the default is set when the library is loaded.
    static void Init();
};
