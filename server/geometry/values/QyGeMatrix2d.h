#pragma once
// 3 by 3 transformation matrix of the plane, row by row. Points are columns (x, y, 1)
// multiplied from the right; the translation is the last column; A * B applies B first.
#include "server/geometry/values/QyGePoint2d.h"
#include "server/geometry/values/QyGeTol.h"
#include "server/geometry/values/QyGeVector2d.h"

class QyGeLine2d;

class QyGeMatrix2d {
public:
    // The identity.
    constexpr QyGeMatrix2d() : entry{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}
    constexpr QyGeMatrix2d(const QyGeMatrix2d&) = default;
    QyGeMatrix2d& operator=(const QyGeMatrix2d&) = default;

    static const QyGeMatrix2d kIdentity;

    double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
    double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }

    QyGeMatrix2d& setToIdentity();

    // Products drop a factor that equals the identity within the default tolerance.
    QyGeMatrix2d operator*(const QyGeMatrix2d& m) const;
    QyGeMatrix2d& operator*=(const QyGeMatrix2d& m);
    QyGeMatrix2d& postMultBy(const QyGeMatrix2d& m);
    QyGeMatrix2d& preMultBy(const QyGeMatrix2d& m);
    QyGeMatrix2d& setToProduct(const QyGeMatrix2d& a, const QyGeMatrix2d& b);

    // The adjugate divided by the determinant; a singular matrix gives non-finite entries
    // (callers test isSingular first).
    QyGeMatrix2d& invert();
    QyGeMatrix2d inverse() const;
    QyGeMatrix2d& transposeIt();
    QyGeMatrix2d transpose() const;

    // Every entry pair within tol.equalVector.
    bool isEqualTo(const QyGeMatrix2d& m, const QyGeTol& tol = QyGeContext::gTol) const;
    bool operator==(const QyGeMatrix2d& m) const { return isEqualTo(m, QyGeContext::gTol); }
    bool operator!=(const QyGeMatrix2d& m) const { return !isEqualTo(m, QyGeContext::gTol); }

    // This becomes the pure translation by v.
    QyGeMatrix2d& setToTranslation(const QyGeVector2d& v);
    static QyGeMatrix2d translation(const QyGeVector2d& v);
    // This becomes the pure translation by v: the linear part is reset to the identity too.
    QyGeMatrix2d& setTranslation(const QyGeVector2d& v);
    // The translation column.
    QyGeVector2d translation() const;
    // 1: the scale of a 2d matrix is not measured.
    double scale() const;
    // s on the diagonal, about the centre.
    static QyGeMatrix2d scaling(double s, const QyGePoint2d& center = QyGePoint2d::kOrigin);
    QyGeMatrix2d& setToScaling(double s, const QyGePoint2d& center = QyGePoint2d::kOrigin);
    // Counter-clockwise about the centre.
    static QyGeMatrix2d rotation(double angle, const QyGePoint2d& center = QyGePoint2d::kOrigin);
    QyGeMatrix2d& setToRotation(double angle, const QyGePoint2d& center = QyGePoint2d::kOrigin);
    // x' = x + a (y - py), y' = y + b (x - px).
    static QyGeMatrix2d shear(double a, double b, const QyGePoint2d& center = QyGePoint2d::kOrigin);
    // The reflection in the line through the line's two points; the identity when they coincide.
    static QyGeMatrix2d mirroring(const QyGeLine2d& line);
    // Columns x, y and the origin; the axes are used unchanged.
    QyGeMatrix2d& setCoordSystem(const QyGePoint2d& origin, const QyGeVector2d& xAxis,
                                 const QyGeVector2d& yAxis);
    // Writes nothing.
    void getCoordSystem(QyGePoint2d& origin, QyGeVector2d& xAxis, QyGeVector2d& yAxis) const;
    // The direction angle of the image of (100, 0) seen from the world origin.
    static double getMatrixAngle(const QyGeMatrix2d& m);
    // The distance between the images of (0, 0) and (100, 0), divided by 100.
    static double getMatrixScale(const QyGeMatrix2d& m);

    // The determinant within equalVector of zero relative to the lengths of the two axes.
    bool isSingular(const QyGeTol& tol = QyGeContext::gTol) const;
    // Orthogonal axes of non-zero lengths.
    bool isScaledOrtho(const QyGeTol& tol = QyGeContext::gTol) const;
    // Orthogonal axes of one common length.
    bool isUniScaledOrtho(const QyGeTol& tol = QyGeContext::gTol) const;

    // Kept without behaviour: false without touching the arguments; the matrix unchanged; the
    // identity.
    bool isConformal(double& scale, double& angle, bool& isMirror, QyGeVector2d& reflex) const;
    QyGeMatrix2d& setToMirroring(const QyGePoint2d& point);
    QyGeMatrix2d& setToMirroring(const QyGeLine2d& line);
    QyGeMatrix2d& setToAlignCoordSys(const QyGePoint2d& fromOrigin, const QyGeVector2d& fromE0,
                                     const QyGeVector2d& fromE1, const QyGePoint2d& toOrigin,
                                     const QyGeVector2d& toE0, const QyGeVector2d& toE1);
    static QyGeMatrix2d alignCoordSys(const QyGePoint2d& fromOrigin, const QyGeVector2d& fromE0,
                                      const QyGeVector2d& fromE1, const QyGePoint2d& toOrigin,
                                      const QyGeVector2d& toE0, const QyGeVector2d& toE1);
    static QyGeMatrix2d mirroring(const QyGePoint2d& point);

    double entry[3][3];
};
