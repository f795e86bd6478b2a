// The Japanese summary of a window configuration shown in the window settings dialog.

#include "engine/viewport/UxWindowConfig.h"

namespace {

// In filter number order; validFilter() keeps the index inside the table.
const char* const filterNames[UxWindowConfig::filterCount] = {
    "ポイントサンプル", "バイリニア補間", "異方性", "ピラミッド", "ガウス",
};

void appendAspectText(FCString& out, bool keepAspect)
{
    out.append("\n＋縦横比：");
    out.append(keepAspect ? "維持されます" : "自由に変更できます");
}

void appendSize(FCString& out, int width, int height)
{
    out.appendInt(width);
    out.append("x");
    out.appendInt(height);
}

// Compares by cross products, so nearly equal ratios still differ: 1366x768 on 1920x1080 gives
// 1474560 against 1475280. The 64-bit products cannot overflow.
bool sameShape(int width, int height, int monitorWidth, int monitorHeight)
{
    return static_cast<long long>(monitorWidth) * height == static_cast<long long>(monitorHeight) * width;
}

} // namespace

// Adds to whatever out already holds, without clearing it. The windowed part comes first, then
// full screen, then a fixed notice on primary and other monitors.
void UxWindowConfig::describe(FCString& out, int viewWidth, int monitorWidth, int monitorHeight) const
{
    out.append("●ウィンドウ時");
    if (isResizable()) {
        out.append("\nウィンドウのサイズを変更できます");
        appendAspectText(out, keepsAspect());
        out.append("\n＋変形方法：");
        appendScalerName(out);
    } else {
        out.append("\nウィンドウのサイズの変更はできません（標準）");
        out.append("\n＋最も高速に実行できます");
    }
    out.append("\n");
    out.append("\n●フルスクリーン時");
    if (describeFullscreen(out, monitorWidth, monitorHeight)) {
        out.append("\n＋変形方法：");
        // Scaling is unneeded only when the view is as wide as the mode and the mode has the
        // monitor's shape; otherwise the method is named.
        if (viewWidth != m_width || !sameShape(m_width, m_height, monitorWidth, monitorHeight))
            appendScalerName(out);
        else
            out.append("変形は不要です");
    }
    out.append("\n");
    out.append("\n●ご注意");
    out.append("\nプライマリモニタでフルスクリーンを行う場合");
    out.append("\n1.ウィンドウをプライマリモニタ上に配置する");
    out.append("\n　→通常通りフルスクリーン化される");
    out.append("\n2.ウィンドウを他のモニタ上に配置する");
    out.append("\n　→タスクバー等を除いた領域で最大化される");
    out.append("\n");
}

// Appends how full screen changes the display; true when the scaling method follows.
bool UxWindowConfig::describeFullscreen(FCString& out, int monitorWidth, int monitorHeight) const
{
    // Tested before the mode, because a resizable view is maximised without a mode change whatever
    // resolution bit is set.
    if (isResizable()) {
        out.append("\n画面解像度の変更は行いません");
        out.append("\nウィンドウの大きさを変えて最大化します");
        appendAspectText(out, keepsAspect());
        return true;
    }
    if (resolutionMode() == resolutionNoChange) {
        out.append("\n画面解像度の変更は行いません");
        out.append("\n原寸をセンタリングします");
        return true;
    }
    // A configured size equal to the monitor's means no mode change, so the text goes straight on
    // to the centred original size.
    if (m_width == monitorWidth && m_height == monitorHeight) {
        out.append("\n画面解像度の変更は行いません");
    } else {
        out.append("\n変更後の画面解像度：");
        appendSize(out, m_width, m_height);
        if (!sameShape(m_width, m_height, monitorWidth, monitorHeight)) {
            out.append("\n！モニタのアスペクト比と異なる解像度！");
            if (keepsAspect()) {
                // Tells which side fit() shortened, so fit() must have run for this monitor.
                // 600x600 in an 800x600 mode is narrower and reports the width; 800x562 keeps the
                // width and reports the height.
                out.append(m_fittedWidth < m_width ? "\n　横を調整してアスペクト比を維持する"
                                                   : "\n　縦を調整してアスペクト比を維持する");
                out.append("\n　表示サイズ：");
                appendSize(out, m_fittedWidth, m_fittedHeight);
                return true;
            }
            out.append("\n　違うアスペクト比で表示されます");
            out.append("\n　原寸をセンタリングします");
            // The view stays at its original size and the monitor stretches the shape, so no
            // scaling method is listed.
            return false;
        }
    }
    out.append("\n原寸をセンタリングします");
    return false;
}

// The first method bit in the order speed, balance, quality, Direct3D; nothing without one.
void UxWindowConfig::appendScalerName(FCString& out) const
{
    if (m_flags & flagScaleSpeed) {
        out.append("ソフトウェア（速度重視）");
    } else if (m_flags & flagScaleBalance) {
        out.append("ソフトウェア（バランス）");
    } else if (m_flags & flagScaleQuality) {
        out.append("ソフトウェア（品質重視）");
    } else if (m_flags & flagScaleDirect3D) {
        out.append("Direct3D（");
        // Checked again here because m_filter is a public field that can be set without
        // setScaler().
        out.append(filterNames[validFilter(m_filter)]);
        out.append("）");
    }
}
