/*
 * Supplies the starting content of a new library project: Java sources, command list, icons and
 * the folder tree. The sources are tables of indented lines, joined to text first and given the
 * library's name afterwards, with ★ marking its places. A type equal to kVisualLibrary selects the
 * visual set and any other text the non-visual one. create_library_files writes the folders,
 * 工程.ini and the icons, whereas sources and commands are only returned to the caller. The
 * templates and the command tables describe the same members, so a change to one usually needs the
 * other.
 */
#include "libsmith/library_templates.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <vector>

#include "common/gbk_codec.h"
#include "common/ini_file.h"
#include "platform/work_folder.h"

namespace qiv {

namespace {

// One template line: its nesting level and text; a level below 0 is an empty line.
struct Line {
    int level;
    const char* text;
};
// Only its sign counts: join_lines does not read the text of such a line.
constexpr int blank = -1;

using Lines = std::vector<Line>;

// Breaks go between lines, so final_break alone decides whether the text ends with one. The lines
// {0, "a"}, {blank, ""}, {1, "b"} give "a\n\n\tb", and one more "\n" when it is true.
QString join_lines(const Lines& lines, bool final_break)
{
    QStringList out;
    for (const Line& l : lines)
        out.append(l.level < 0 ? QString() : QString(l.level, QLatin1Char('\t')) + QString::fromUtf8(l.text));
    QString text = out.join(QLatin1Char('\n'));
    if (final_break)
        text += QLatin1Char('\n');
    return text;
}

// The markers and the declaration that open both interface templates.
Lines interface_head(const char* declaration)
{
    // Ends with an empty line, so the members can follow directly. The declaration is kept as a
    // pointer and must outlive the list; both callers pass literals. Its ★ is still unfilled here.
    return {
        {0, "@SimpleComponent"},
        {0, "@SimpleObject"},
        {0, "//这里标记出类库需要用到的权限，多个权限之间用逗号分隔，如果不需要额外的权限可以删除此标记"},
        {0, "@UsesPermissions(permissionNames = \"android.permission.INTERNET\")"},
        {0, "//这个是类库的接口类"},
        {0, declaration},
        {blank, ""},
    };
}

// Takes the left list by value so it can be extended and returned. Pieces are added together
// before join_lines runs, which puts one break at each seam just as between other lines.
Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The sample method and event must keep the names and parameters used in
// non_visual_implementation, whose @Override marks would otherwise fail to compile, and in
// non_visual_commands.
QString non_visual_interface()
{
    return join_lines(Lines{
        {blank, ""},
        {0, "package com.qiv.runtime.components.impl.android.★类库;"},
        {blank, ""},
        {0, "import com.qiv.runtime.components.Component;"},
        {0, "import com.qiv.runtime.annotations.SimpleComponent;"},
        {0, "import com.qiv.runtime.annotations.SimpleObject;"},
        {0, "import com.qiv.runtime.annotations.SimpleProperty;//属性标记"},
        {0, "import com.qiv.runtime.annotations.SimpleFunction;//函数标记"},
        {0, "import com.qiv.runtime.annotations.SimpleEvent;//事件标记"},
        {0, "import com.qiv.runtime.annotations.UsesPermissions;//权限标记"},
        {blank, ""},
    } + interface_head("public interface ★ extends Component {") + Lines{
        {1, "@SimpleFunction"},
        {1, "int 示例方法(int 参数一,int 参数二);"},
        {blank, ""},
        {1, "@SimpleEvent"},
        {1, "void 示例事件(int 返回结果);"},
        {blank, ""},
        {0, "}"},
    }, true);
}

// The sample shows a call that raises an event: 示例方法(2, 3) computes 5, fires 示例事件 with 5, shows it
// as a prompt and returns it. Unlike the other interface and implementation templates, this one
// ends without a line break.
QString non_visual_implementation()
{
    return join_lines({
        {0, "package com.qiv.runtime.components.impl.android.★类库;"},
        {blank, ""},
        {0, "import com.qiv.runtime.components.ComponentContainer;"},
        {0, "import com.qiv.runtime.components.impl.android.★类库.★;"},
        {0, "import com.qiv.runtime.components.impl.ComponentImpl;"},
        {0, "import com.qiv.runtime.events.EventDispatcher;//Qiv事件注册者"},
        {0, "import com.qiv.runtime.android.mainActivity;//mainActivity是Qiv唯一的Activity,所有的窗口和组件都依附于此"},
        {0, "import com.qiv.runtime.应用操作;//可以调用Qiv核心库类库中的各个操作类；"},
        {blank, ""},
        {0, "//这个是类库的实现类"},
        {0, "public class ★Impl extends ComponentImpl implements ★{"},
        {blank, ""},
        {1, "public ★Impl(ComponentContainer container) {"},
        {2, "super(container);"},
        {blank, ""},
        {1, "}"},
        {blank, ""},
        {1, "@Override"},
        {1, "public int 示例方法(int 参数一, int 参数二){"},
        {2, "int result = 参数一 + 参数二;"},
        {2, "示例事件(result);//触发示例事件"},
        {2, "应用操作.弹出提示(\"计算结果：\" + Integer.toString(result));//调用应用操作类中的命令"},
        {2, "return result;"},
        {1, "}"},
        {blank, ""},
        {blank, ""},
        {1, "@Override"},
        {1, "public void 示例事件(int 返回结果)"},
        {1, "{"},
        {2, "EventDispatcher.dispatchEvent(this, \"示例事件\", 返回结果);"},
        {1, "}"},
        {blank, ""},
        {0, "}"},
    }, false);
}

// The members every visible component already has, listed in a block comment of the visual
// interface: annotation (empty for none) and declaration.
struct Member {
    const char* annotation;
    const char* declaration;
};
constexpr Member visible_members[] = {
    {"@SimpleProperty", "int 左边();"},
    {"@SimpleProperty", "void 左边(int left);"},
    {"@SimpleProperty", "int 顶边();"},
    {"@SimpleProperty", "void 顶边(int top);"},
    {"@SimpleProperty", "int 宽度();"},
    {"@SimpleProperty", "void 宽度(int width);"},
    {"@SimpleProperty", "int 高度();"},
    {"", "void 高度(int height);"},
    {"@SimpleProperty", "boolean 可用();"},
    {"@SimpleProperty", "void 可用(boolean enabled);"},
    {"@SimpleProperty", "boolean 可视();"},
    {"@SimpleProperty", "void 可视(boolean v);"},
    {"@SimpleProperty", "void 可停留焦点(boolean focusable);"},
    {"@SimpleProperty", "boolean 可停留焦点();"},
    {"@SimpleProperty", "int 背景颜色();"},
    {"@SimpleProperty(type = SimpleProperty.PROPERTY_TYPE_COLOR)", "void 背景颜色(int argb);"},
    {"@SimpleFunction", "void 移动(int newLeft, int newTop,int newWidth,int newHeight);"},
    {"@SimpleFunction", "void 到顶层();"},
    {"@SimpleFunction", "void 刷新();"},
    {"@SimpleFunction", "void 销毁();"},
    {"@SimpleFunction", "void 开启特效(int type, int time, boolean keep);"},
    {"@SimpleEvent", "void 开启特效完毕();"},
    {"@SimpleFunction", "void 旋转特效(float fromDegrees, float toDegrees, int time, boolean keep);"},
    {"@SimpleFunction", "void 移动特效(int xfrom, int xto, int yfrom, int yto, int time, boolean keep);"},
    {"@SimpleEvent", "void 移动特效完毕();"},
    {"@SimpleFunction", "void 电视机关闭特效();"},
    {"@SimpleFunction", "void 获取焦点();"},
    {"@SimpleFunction", "void 清除焦点();"},
    {"@SimpleEvent", "void 获得焦点();"},
    {"@SimpleEvent", "void 失去焦点();"},
    {"@SimpleFunction", "void 绑定弹出菜单();"},
    {"@SimpleFunction", "void 监听绘制();"},
    {"@SimpleEvent", "void 绘制完毕(int 宽度, int 高度);  */"},
};

QString visual_interface()
{
    // Ends with a break, so the block comment starts on a line of its own.
    QString head = join_lines(Lines{
        {0, "package com.qiv.runtime.components.impl.android.★类库;"},
        {blank, ""},
        {0, "import com.qiv.runtime.components.VisibleComponent;"},
        {0, "import com.qiv.runtime.annotations.SimpleComponent;"},
        {0, "import com.qiv.runtime.annotations.SimpleObject;"},
        {0, "import com.qiv.runtime.annotations.SimpleProperty;//属性标记"},
        {0, "import com.qiv.runtime.annotations.SimpleEvent;//事件标记"},
        {0, "import com.qiv.runtime.annotations.SimpleFunction;//函数标记"},
        {0, "import com.qiv.runtime.annotations.UsesPermissions;//权限标记"},
        {blank, ""},
    } + interface_head("public interface ★ extends VisibleComponent {") + Lines{
        {1, "@SimpleProperty"},
        {1, "String 图像();//读属性"},
        {blank, ""},
        {1, "@SimpleProperty"},
        {1, "void 图像(String imagePath);//写属性"},
        {blank, ""},
        {1, "@SimpleFunction"},
        {1, "void 载入字节图片(byte[] image);//函数方法"},
        {blank, ""},
        {1, "@SimpleEvent"},
        {1, "void 被单击(); //事件"},
        {blank, ""},
        {1, "//----------------以下是可视组件的公共属性、方法、事件，无需在此声明，可以在Qiv中直接调用---------------"},
    }, true);
    QStringList block;
    bool first = true;
    for (const Member& m : visible_members) {
        // Puts an empty line between members but none before the first.
        if (!first)
            block.append(QString());
        QString annotation = QString::fromUtf8(m.annotation);
        if (first)
            annotation.prepend(QStringLiteral("/*"));
        // A row without annotation gives its declaration line only, with no empty line in place of
        // the annotation.
        if (!annotation.isEmpty())
            block.append(QStringLiteral("\t") + annotation);
        block.append(QStringLiteral("\t") + QString::fromUtf8(m.declaration));
        first = false;
    }
    // The comment is already closed by the last row, so the brace after this line is live Java and
    // ends the interface.
    block.append(QStringLiteral("\t"));
    block.append(QStringLiteral("}"));
    return head + block.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// createView makes the ImageView that the later casts of getView() expect, and its click listener
// calls 被单击, which dispatches the event. The setter of 图像 chooses by the path: "/sdcard/a.png" is
// decoded as a file if it exists, "a.png" is opened from the app's assets, and an empty path
// removes the picture. The methods marked @Override must match visual_interface.
QString visual_implementation()
{
    return join_lines({
        {0, "package com.qiv.runtime.components.impl.android.★类库;"},
        {blank, ""},
        {0, "import com.qiv.runtime.components.ComponentContainer;"},
        {0, "import com.qiv.runtime.components.impl.android.★类库.★;"},
        {0, "import com.qiv.runtime.components.impl.android.ViewComponent;"},
        {0, "import com.qiv.runtime.components.Component;"},
        {0, "import com.qiv.runtime.events.EventDispatcher;//Qiv事件注册者"},
        {0, "import com.qiv.runtime.android.mainActivity;//mainActivity是Qiv唯一的Activity，所有的窗口和组件都依附于此"},
        {0, "import com.qiv.runtime.应用操作;//可以调用Qiv核心库类库中的各个操作类；"},
        {blank, ""},
        {0, "import android.graphics.drawable.Drawable;"},
        {0, "import android.graphics.drawable.BitmapDrawable;"},
        {0, "import android.graphics.Bitmap;"},
        {0, "import android.graphics.BitmapFactory;"},
        {0, "import android.view.View;"},
        {0, "import android.widget.ImageView;"},
        {0, "import android.view.View.OnClickListener;"},
        {blank, ""},
        {0, "import java.io.IOException;"},
        {0, "import java.io.File;"},
        {blank, ""},
        {0, "//这个是类库的实现类"},
        {0, "public class ★Impl extends ViewComponent implements ★{"},
        {blank, ""},
        {1, "private String backgroundImage = \"\";"},
        {blank, ""},
        {1, "public ★Impl(ComponentContainer container) {"},
        {2, "super(container);"},
        {1, "}"},
        {blank, ""},
        {1, "@Override"},
        {1, "protected View createView() { //创建组件视图"},
        {2, "ImageView img = new ImageView(mainActivity.getContext());"},
        {2, "img.setOnClickListener(new OnClickListener() {"},
        {3, "@Override"},
        {3, "public void onClick(View v) {"},
        {4, "被单击();"},
        {3, "}"},
        {2, "});"},
        {2, "return img;"},
        {1, "}"},
        {blank, ""},
        {1, "@Override"},
        {1, "public void 被单击() { //被单击事件"},
        {2, "EventDispatcher.dispatchEvent(this, \"被单击\");"},
        {1, "}"},
        {blank, ""},
        {1, "@Override"},
        {1, "public String 图像() { //读属性"},
        {2, "return backgroundImage;"},
        {1, "}"},
        {blank, ""},
        {1, "@Override"},
        {1, "public void 图像(String imagePath) { //写属性"},
        {2, "ImageView img = (ImageView) getView();"},
        {2, "if(imagePath.length()>0){"},
        {3, "backgroundImage = imagePath;"},
        {3, "if (imagePath.startsWith(\"/\")) {"},
        {4, "File f = new File(imagePath);"},
        {4, "if (f.exists()){"},
        {5, "Bitmap bitmap = BitmapFactory.decodeFile(imagePath);"},
        {5, "img.setImageBitmap(bitmap);"},
        {4, "}"},
        {3, "}else{"},
        {4, "try {"},
        {5, "Drawable drawable = Drawable.createFromStream(mainActivity.getContext().getResources().getAssets().open(imagePath),imagePath);"},
        {5, "img.setImageDrawable(drawable);"},
        {4, "} catch (IOException ioe) {"},
        {blank, ""},
        {4, "}"},
        {3, "}"},
        {2, "}else{"},
        {3, "img.setImageDrawable(null);"},
        {2, "}"},
        {1, "}"},
        {blank, ""},
        {1, "@Override"},
        {1, "public void 载入字节图片(byte[] image) { //方法"},
        {2, "Bitmap bitmap = BitmapFactory.decodeByteArray(image,0,image.length);"},
        {2, "ImageView img = (ImageView) getView();"},
        {2, "img.setImageBitmap(bitmap);"},
        {1, "}"},
        {blank, ""},
        {0, "}"},
    }, true);
}

// Replaces each ★, also inside longer words: with the name Foo, "★类库" becomes "Foo类库" and "★Impl"
// becomes "FooImpl". Works on its own copy of the text.
QString fill_name(QString text, const QString& name)
{
    return text.replace(QStringLiteral("★"), name);
}

// A command as plain literals, so the tables can be constexpr; default_library_commands turns it
// into a CommandItem. The category is not here because it depends on the library's name.
struct CommandRow {
    const char* name;
    int icon;
    const char* content;
    const char* comment;
};

// Short forms that keep the table rows below readable.
constexpr int P = command_icon::property;
constexpr int M = command_icon::method;
constexpr int E = command_icon::event;

// The table order is the order of the resulting list: properties, then methods, then events. 图像,
// 载入字节图片 and 被单击 are declared by the visual templates themselves, so renaming one there means
// renaming it here too. Line ends inside the comments are CR LF, unlike the LF of the source
// templates.
constexpr CommandRow visual_commands[] = {
    {"左边", P, "左边", "本属性指定或获取相应组件的左边，类型为整数型。"},
    {"顶边", P, "顶边", "本属性指定或获取相应组件的顶边，类型为整数型。"},
    {"宽度", P, "宽度", "本属性指定或获取相应组件的宽度，类型为整数型。"},
    {"高度", P, "高度", "本属性指定或获取相应组件的高度，类型为整数型。"},
    {"背景颜色", P, "背景颜色", "本属性指定或获取相应组件的背景颜色，类型为整数型。"},
    {"可视", P, "可视", "本属性指定或获取相应组件是否可视，类型为逻辑型。"},
    {"可用", P, "可用", "本属性指定或获取相应组件是否可用，类型为逻辑型。"},
    {"图像", P, "图像", "本属性指定或获取相应组件的图像，类型为文本型。"},
    {"载入字节图片", M, "载入字节图片(图片字节集 为 字节型())", "载入字节集图片。"},
    {"移动", M, "移动(左边 为 整数型,顶边 为 整数型,宽度 为 整数型,高度 为 整数型)", "改变组件的位置和尺寸。"},
    {"到顶层", M, "到顶层()", "将组件调整到顶层。"},
    {"绑定弹出菜单", M, "绑定弹出菜单()", "在窗口添加完弹出菜单后，调用本命令可以绑定弹出菜单，当长按本组件时即可显示弹出菜单。"},
    {"刷新", M, "刷新()", "刷新显示组件。"},
    {"销毁", M, "销毁()", "销毁组件。"},
    {"取宽度", M, "取宽度()为 整数型", "获取组件的真实宽度。"},
    {"取高度", M, "取高度()为 整数型", "获取组件的真实高度。"},
    {"监听绘制", M, "监听绘制()", "监听组件绘制，当组件绘制完毕时将触发\"绘制完毕\"事件，可在此事件中获得组件的实际尺寸。"},
    {"开启特效", M, "开启特效(特效类型 为 整数型,特效时间 为 整数型,特效停留 为 逻辑型)",
     "开启指定动画特效，特效结束时将触发\"开启特效完毕\"事件。\r\n参数一 特效类型 可以查看特效类型常量，1：旋转，2：缩放，3：淡化。\r\n参数二 特效时间 指定特效持续时间，单位为毫秒。\r\n参数三 特效停留 指定是否保持特效结束时的状态。"},
    {"旋转特效", M, "旋转特效(起始角度 为 单精度小数型,终止角度 为 单精度小数型,特效时间 为 整数型,特效停留 为 逻辑型)",
     "开启旋转特效，特效结束时将触发\"开启特效完毕\"事件。\r\n参数一 起始角度 为旋转开始时的角度\r\n参数二 终止角度 为旋转终止时的角度\r\n参数二 特效时间 指定特效持续时间，单位为毫秒\r\n参数三 特效停留 指定是否保持特效结束时的状态。"},
    {"移动特效", M, "移动特效(起点横坐标 为 整数型,终点横坐标 为 整数型,起点纵坐标 为 整数型,终点纵坐标 为 整数型,特效时间 为 整数型,特效停留 为 逻辑型)",
     "开启移动特效，以自身顶点坐标为参照系，从起点坐标移动到终点坐标，特效结束时将触发\"移动特效完毕\"事件。\r\n参数三 特效时间 指定特效持续时间，单位为毫秒。\r\n参数四 特效停留 指定是否保持特效结束时的状态。"},
    {"获取焦点", M, "获取焦点()", "使本组件获取焦点。"},
    {"清除焦点", M, "清除焦点()", "使本组件清除焦点。"},
    {"被单击", E, "被单击()", "当组件被单击时触发此事件。"},
    {"创建完毕", E, "创建完毕()", "当组件创建完毕时触发此事件。"},
    {"获得焦点", E, "获得焦点()", "当组件获得焦点时触发此事件。"},
    {"失去焦点", E, "失去焦点()", "当组件失去焦点时触发此事件。"},
    {"绘制完毕", E, "绘制完毕(宽度 为 整数型,高度 为 整数型)",
     "当组件绘制完毕时触发此事件，返回组件绘制完毕时的实际宽度和高度\r\n注意：需要先调用\"监听绘制\"命令才能触发本事件。"},
    {"开启特效完毕", E, "开启特效完毕()", "当组件开启特效完毕时触发此事件。"},
    {"移动特效完毕", E, "移动特效完毕()", "当组件移动特效完毕时触发此事件。"},
};
// Stops the build when a row is added or lost without this count being changed: 8 properties, 14
// methods and 7 events.
static_assert(std::size(visual_commands) == 29);

// The first two rows describe the sample members of the non-visual templates; 创建完毕 is written in
// neither of them.
constexpr CommandRow non_visual_commands[] = {
    {"示例方法", M, "示例方法(参数一 为 整数型,参数二 为 整数型)为 整数型", "计算两个参数的和，返回相加后的结果。"},
    {"示例事件", E, "示例事件(返回结果 为 整数型)", "当示例方法计算完毕时触发此事件，并返回计算结果。"},
    {"创建完毕", E, "创建完毕()", "当组件创建完毕时触发此事件。"},
};

// Draws a filled box with a line across it, scaled from size. For 24, m is 4: the outline starts
// at (4, 7) and covers 16 by 10 pixels, since a one-pixel pen adds one to the width 15 and height
// 9; the line runs at y 12 from x 6 to 17. For 16, m is 2 and the outline covers 12 by 8 pixels
// from (2, 4). The divisions drop remainders.
QByteArray bmp_bytes(int size, QRgb background, QRgb ink)
{
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(background);
    QPainter p(&image);
    p.setPen(QColor(ink));
    p.setBrush(QColor(ink).lighter(160));
    const int m = size / 6;
    p.drawRect(m, m + size / 8, size - 2 * m - 1, size - 2 * m - size / 4 - 1);
    p.drawLine(m + 2, size / 2, size - m - 3, size / 2);
    // The painter is still in scope, so without this it would remain active on the image while the
    // image is being saved.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so it must be named.
    image.save(&buffer, "BMP");
    return bytes;
}

}  // namespace

// Use the same type and name here as for library_implementation_source, or the class and the
// interface it implements will not fit together.
QString library_interface_source(const QString& type, const QString& name)
{
    return fill_name(type == kVisualLibrary ? visual_interface() : non_visual_interface(), name);
}

QString library_implementation_source(const QString& type, const QString& name)
{
    return fill_name(type == kVisualLibrary ? visual_implementation() : non_visual_implementation(), name);
}

// ★ is filled before ■, so a ■ within library_name would be replaced by the class name as well.
// With Foo and Tool the result is class Tool in the package ending in "Foo类库", the same package as
// the library's interface.
QString new_code_source(const QString& library_name, const QString& class_name)
{
    QString text = QStringLiteral(
        "package com.qiv.runtime.components.impl.android.★类库;\n"
        "\n"
        "public class ■{\n"
        " \n"
        "\tpublic static int 示例方法(int 参数一, int 参数二){\n"
        "\t\treturn 参数一 + 参数二;\n"
        "\t}\t\n"
        "\t\n"
        "}");
    return text.replace(QStringLiteral("★"), library_name).replace(QStringLiteral("■"), class_name);
}

// All items share one category built from the name: Foo gives "Foo类库---Foo". Each call builds a
// new list, so the caller may change it freely.
QList<CommandItem> default_library_commands(const QString& type, const QString& name)
{
    QList<CommandItem> items;
    const QString category = name + QStringLiteral("类库---") + name;
    // The two tables are arrays of different lengths and so of different types; the generic
    // parameter takes either by reference and keeps its length for the loop.
    auto add = [&](const auto& rows) {
        for (const CommandRow& r : rows) {
            CommandItem item;
            item.name = QString::fromUtf8(r.name);
            item.kind_icon = r.icon;
            item.content = QString::fromUtf8(r.content);
            item.category = category;
            item.comment = QString::fromUtf8(r.comment);
            items.append(item);
        }
    };
    if (type == kVisualLibrary)
        add(visual_commands);
    else
        add(non_visual_commands);
    return items;
}

// The order is that of LibraryProperties::icons. Sizes and backgrounds follow the hints in the
// properties dialog: 24 and 16 pixels on magenta, then 24 on white.
QList<LibraryIcon> default_library_icons()
{
    const QRgb magenta = qRgb(255, 0, 255);
    return {{QStringLiteral("组件区图标.bmp"), bmp_bytes(24, magenta, qRgb(0, 64, 160))},
            {QStringLiteral("属性区图标.bmp"), bmp_bytes(16, magenta, qRgb(0, 64, 160))},
            {QStringLiteral("设计区图标.bmp"), bmp_bytes(24, qRgb(255, 255, 255), qRgb(0, 64, 160))}};
}

// Accepts an ASCII letter followed by letters, digits or underscores: "a_1" passes, while "1a",
// "_a" and the empty name fail. The test runs on GBK bytes, and a Chinese character fails because
// its first byte lies above the ASCII range. A name that GBK cannot hold is refused before its
// bytes are examined.
bool is_valid_jar_name(const QString& name)
{
    const QByteArray bytes = gbk_encode(name);
    if (bytes.isEmpty() || !gbk_can_encode(name))
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        // The first byte has the stricter rule, so a digit or underscore counts only from the
        // second one on.
        if (i == 0 ? !letter : !(letter || digit || c == '_'))
            return false;
    }
    return true;
}

// Removes U+0020 wherever it stands, so " a b " becomes "ab". Tabs and full-width spaces stay.
QString remove_spaces(const QString& text)
{
    return QString(text).remove(QLatin1Char(' '));
}

// Returns the empty text on success and otherwise the message to show. work_folder must not be
// null: it receives the new folder's path, is left untouched when that folder cannot be created,
// and is cleared when a subfolder fails.
QString create_library_files(const QString& program_folder, const LibraryInfo& info, QString* work_folder)
{
    const QString ws = create_work_folder(library_workspace(program_folder), make_work_stamp());
    if (ws.isEmpty())
        return QStringLiteral("新建工程失败！创建工作目录失败！");
    *work_folder = ws;
    struct Folder {
        const char* path;
        const char* label;
    };
    // Parents stand before their children because QDir::mkdir makes one level only: "resource/res"
    // has to exist before "resource/res/layout". The label is the short name put into the error
    // message.
    static constexpr Folder folders[] = {
        {"src", "src"}, {"resource", "resource"}, {"resource/assets", "assets"}, {"resource/libs", "libs"},
        {"resource/res", "res"}, {"resource/res/drawable", "drawable"}, {"resource/res/layout", "layout"},
        {"resource/res/values", "values"},
    };
    QDir root(ws);
    for (const Folder& f : folders) {
        // mkdir also returns false for a folder that already exists, so this relies on a fresh
        // work folder and on no path being listed twice. A failure at "resource/libs" reports
        // "新建工程失败！创建libs资源文件目录失败！".
        if (!root.mkdir(QString::fromUtf8(f.path))) {
            // No project opens on it: the folder and its ownership go now, not at the program's end.
            remove_work_folder(ws);
            // Keeps the caller from holding the path of a folder that has just been removed.
            work_folder->clear();
            return QStringLiteral("新建工程失败！创建") + QString::fromUtf8(f.label) + QStringLiteral("资源文件目录失败！");
        }
    }
    IniFile ini(ws + QStringLiteral("/工程.ini"));
    ini.write(kLibraryIniSection, kLibraryNameKey, info.name);
    ini.write(kLibraryIniSection, kLibraryTypeKey, info.type);
    ini.write(kLibraryIniSection, kLibraryJarKey, info.jar_name);
    ini.save();
    // The icons go into the root of the work folder beside 工程.ini, not under resource. The loop
    // keeps the returned list alive until its end, so the references into it stay valid.
    for (const LibraryIcon& icon : default_library_icons())
        write_file_atomically(ws + QStringLiteral("/") + icon.file_name, icon.bmp);
    return {};
}

}  // namespace qiv
