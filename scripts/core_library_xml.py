#!/usr/bin/env python3
"""Writes data/program/sdk/核心类库.xml, the description of the core library 青柚核心类库.

The file holds one class (node text "4") per built-in component kind, named by its 类型, and the
class 窗口 for the window; their members are properties (6), events (7) and methods (8). Beside
the classes stand the groups of system keywords (1), functions (2), procedures (3), constants (5)
and data types (9). Descriptions use the four marks of the library trees: ★ a line break,
◆ a double quote, ■ "=", ● "&".

The element text of a class is written directly before its first child and no white space is
left between elements (line breaks stand inside the tags), so every reader sees exactly "4".

Run:  python3 scripts/core_library_xml.py [output path]
"""
import os
import sys
from xml.sax.saxutils import quoteattr

# --- data types, keywords, functions, procedures, constants -----------------------------------

DATA_TYPES = [
    ("整数型", "32位整数。"), ("短整数型", "16位整数。"), ("长整数型", "64位整数。"),
    ("字节型", "8位整数。"), ("单精度小数型", "单精度浮点数。"), ("双精度小数型", "双精度浮点数。"),
    ("小数型", "浮点数。"), ("逻辑型", "真或假。"), ("文本型", "文本。"),
    ("日期时间型", "日期和时间。"), ("字节集型", "字节的序列。"), ("通用型", "可以存放任何类型的值。"),
    ("对象", "任何对象。"), ("空", "无返回值。"),
]

SYSTEM_KEYWORDS = [
    ("事件", "定义事件处理过程，以“结束 事件”结束。"),
    ("函数", "定义具有返回值的子程序，以“结束 函数”结束。"),
    ("过程", "定义不具有返回值的子程序，以“结束 过程”结束。"),
    ("结束", "结束一个程序块。"),
    ("变量", "声明变量，例如：变量 计数 为 整数型"),
    ("常量", "声明常量。"),
    ("静态", "声明静态的变量或子程序。"),
    ("为", "指定变量、参数或返回值的类型。"),
    ("如果", "条件判断，以“结束 如果”结束。"),
    ("否则", "条件不成立时执行的分支。"),
    ("判断", "多分支判断，以“结束 判断”结束。"),
    ("分支", "判断中的一个分支。"),
    ("判断循环首", "条件成立时循环执行，以“判断循环尾”结束。"),
    ("判断循环尾", "判断循环的结束。"),
    ("变量循环首", "按变量的起始值、终止值和步长循环执行，以“变量循环尾”结束。"),
    ("变量循环尾", "变量循环的结束。"),
    ("枚举循环首", "逐个枚举成员循环执行，以“枚举循环尾”结束。"),
    ("枚举循环尾", "枚举循环的结束。"),
    ("容错处理首", "捕获其中发生的错误，以“容错处理尾”结束。"),
    ("容错处理尾", "容错处理的结束。"),
    ("返回", "从子程序返回，可带返回值。"),
    ("真", "逻辑值真。"),
    ("假", "逻辑值假。"),
]

FUNCTIONS = [
    ("到文本", "到文本(值 为 通用型)为 文本型", "将数值或其他类型的值转换为文本。"),
    ("到数值", "到数值(文本 为 文本型)为 双精度小数型", "将文本转换为数值。"),
    ("取整", "取整(数值 为 双精度小数型)为 整数型", "返回数值的整数部分。"),
    ("取屏幕宽度", "取屏幕宽度()为 整数型", "返回屏幕的宽度，单位为像素。"),
    ("取屏幕高度", "取屏幕高度()为 整数型", "返回屏幕的高度，单位为像素。"),
    ("取状态栏高度", "取状态栏高度()为 整数型", "返回状态栏的高度，单位为像素。"),
]

PROCEDURES = [
    ("弹出提示", "弹出提示(内容 为 文本型)", "在屏幕上短时间显示一段提示文本。"),
    ("结束程序", "结束程序()", "结束本程序的运行。"),
]

CONSTANTS = [
    ("返回键", "4", "返回键的键代码。"),
    ("菜单键", "82", "菜单键的键代码。"),
    ("音量增键", "24", "音量增键的键代码。"),
    ("音量减键", "25", "音量减键的键代码。"),
]

# --- the 96 built-in kinds ---------------------------------------------------------------------
# (id, 类型, property-grid rows from 5 on, events in list order, extra methods)
# A kind is visible when its rows name 可视; visible kinds also get 左边, 顶边, 宽度, 高度 and the
# common methods. The order of the events is the order of the event list: the designer's
# double-click picks the first or the second one by kind (the browse box the third).

E_CREATED = "创建完毕()"
E_CLICK = "被单击()"
E_LONG = "被长按()"
E_FOCUS_IN = "获得焦点()"
E_FOCUS_OUT = "失去焦点()"
E_ITEM_CLICK = "表项被单击(索引 为 整数型)"
E_ITEM_LONG = "表项被长按(索引 为 整数型)"

KINDS = [
    (1, "按钮", "标题 字体大小 粗体 斜体 可用 图片 按下图片 弹起图片 字体颜色 透明度 可视",
     [E_CREATED, E_CLICK, E_LONG, E_FOCUS_IN, E_FOCUS_OUT], []),
    (2, "编辑框", "内容 字体大小 字体颜色 粗体 斜体 可用 输入方式 对齐方式 可停留焦点 提示信息 背景图片 透明度 可视",
     [E_CREATED, "内容被改变()", E_CLICK, E_FOCUS_IN, E_FOCUS_OUT], ["选择全部()", "置光标位置(位置 为 整数型)"]),
    (3, "标签", "标题 对齐方式 字体大小 字体颜色 粗体 斜体 背景颜色 透明度 可视", [E_CREATED, E_CLICK, E_LONG], []),
    (4, "图片框", "背景颜色 图像 显示方式 可视", [E_CREATED, E_CLICK, E_LONG], []),
    (5, "单选框", "标题 字体大小 字体颜色 粗体 斜体 背景颜色 选中 可用 透明度 可视",
     [E_CREATED, "选中状态被改变(选中 为 逻辑型)", E_CLICK], []),
    (6, "选择框", "标题 字体大小 字体颜色 粗体 斜体 背景颜色 选中 可用 透明度 可视",
     [E_CREATED, "选中状态被改变(选中 为 逻辑型)", E_CLICK], []),
    (7, "画板", "背景颜色 画笔颜色 画笔粗细 画笔类型 背景图片 字体大小 可视",
     [E_CREATED, "被触摸(动作 为 整数型,横坐标 为 整数型,纵坐标 为 整数型)", E_CLICK],
     ["画点(横坐标 为 整数型,纵坐标 为 整数型)", "画直线(起点横坐标 为 整数型,起点纵坐标 为 整数型,终点横坐标 为 整数型,终点纵坐标 为 整数型)", "清空()"]),
    (8, "密码编辑框", "内容 字体大小 字体颜色 粗体 斜体 可用 可停留焦点 提示信息 背景图片 透明度 可视",
     ["内容被改变()", E_CLICK, E_FOCUS_IN, E_FOCUS_OUT], []),
    (9, "手机", "", [E_CREATED, "来电(号码 为 文本型)"], ["拨打电话(号码 为 文本型)", "振动(时长 为 整数型)"]),
    (10, "位置传感器", "", [E_CREATED, "位置被改变(经度 为 双精度小数型,纬度 为 双精度小数型)"], ["开始监听()", "停止监听()"]),
    (11, "方向传感器", "", [E_CREATED, "方向被改变(方位角 为 单精度小数型,倾斜角 为 单精度小数型,旋转角 为 单精度小数型)"], ["开始监听()", "停止监听()"]),
    (12, "时钟", "时钟周期", [E_CREATED, "周期事件()"], []),
    (13, "加速度传感器", "", [E_CREATED, "加速度被改变(X轴 为 单精度小数型,Y轴 为 单精度小数型,Z轴 为 单精度小数型)"], ["开始监听()", "停止监听()"]),
    (14, "进度条", "最大位置 位置 可视 前景图片 背景图片", ["位置被改变(位置 为 整数型)"], []),
    (15, "浏览框", "可视", [E_CREATED, "开始载入(网址 为 文本型)", "载入完毕(网址 为 文本型)", "载入进度(进度 为 整数型)"],
     ["跳转(网址 为 文本型)", "后退()", "前进()"]),
    (16, "进度框", "可视", ["被取消()"], ["显示()", "关闭()"]),
    (17, "进度圈", "可视", ["被取消()"], ["显示()", "关闭()"]),
    (18, "列表框", "背景颜色 字体大小 字体颜色 背景图片 可视", [E_CREATED, E_ITEM_CLICK, E_ITEM_LONG],
     ["添加项目(内容 为 文本型)", "删除项目(索引 为 整数型)", "清空项目()"]),
    (19, "单选列表框", "背景颜色 背景图片 可视", [E_CREATED, E_ITEM_CLICK], ["添加项目(内容 为 文本型)", "清空项目()"]),
    (20, "多选列表框", "背景颜色 背景图片 可视", [E_CREATED, "表项被单击(索引 为 整数型,选中 为 逻辑型)"],
     ["添加项目(内容 为 文本型)", "清空项目()"]),
    (21, "下拉列表框", "可视", [E_CREATED, "表项被选择(索引 为 整数型)"], ["添加项目(内容 为 文本型)", "清空项目()"]),
    (22, "面板", "背景颜色 背景图片 布局 方向 行数 列数 可视", [E_CLICK, E_LONG], []),
    (23, "视频播放器", "可视", [E_CREATED, "播放完毕()"], ["播放(路径 为 文本型)", "暂停()", "停止()"]),
    (24, "录音器", "", ["录音完毕(文件路径 为 文本型)"], ["开始录音(文件路径 为 文本型)", "停止录音()"]),
    (25, "水平滑块条", "最大位置 位置 可视 前景图片 背景图片 滑块图片", [E_CREATED, "位置被改变(位置 为 整数型)"], []),
    (26, "垂直滑块条", "最大位置 位置 可视 前景图片 背景图片 滑块图片", [E_CREATED, "位置被改变(位置 为 整数型)"], []),
    (27, "相机", "", [E_CREATED, "拍照完毕(图片路径 为 文本型)"], ["拍照(图片路径 为 文本型)"]),
    (28, "系统设置", "", ["设置完毕()"], []),
    (29, "高级列表框", "背景颜色 标题字体大小 标题字体颜色 信息字体大小 信息字体颜色 按钮字体大小 按钮字体颜色 背景图片 可视 显示按钮 显示图片 图片宽度 图片高度 按钮宽度 按钮高度",
     [E_CREATED, E_ITEM_CLICK, E_ITEM_LONG, "按钮被单击(索引 为 整数型)"], ["添加项目(图片 为 文本型,标题 为 文本型,信息 为 文本型,按钮 为 文本型)", "清空项目()"]),
    (30, "图片列表框", "背景颜色 字体大小 字体颜色 列数 行间距 列间距 图片宽度 图片高度 背景图片 可视",
     [E_CREATED, E_ITEM_CLICK, E_ITEM_LONG], ["添加项目(图片 为 文本型,标题 为 文本型)", "清空项目()"]),
    (31, "表格", "背景颜色 列数 可视 缩略内容 对齐方式", [E_CREATED, "单元格被单击(行 为 整数型,列 为 整数型)"], []),
    (32, "丰富文本框", "内容 字体大小 字体颜色 粗体 斜体 可用 输入方式 对齐方式 可停留焦点 提示信息 背景图片 可视",
     [E_CREATED, "内容被改变()", E_CLICK], []),
    (33, "聊天框", "背景颜色 时间字体大小 时间字体颜色 时间背景颜色 昵称字体大小 昵称字体颜色 消息字体大小 消息字体颜色 背景图片 可视",
     [E_CREATED, "消息被单击(索引 为 整数型)", "消息被长按(索引 为 整数型)"], []),
    (34, "语音", "", [E_CREATED, "识别完毕(结果 为 文本型)"], ["朗读(内容 为 文本型)"]),
    (35, "蓝牙", "", [E_CREATED, "收到数据(数据 为 文本型)", "连接完毕(结果 为 逻辑型)"], ["连接(地址 为 文本型)", "发送数据(数据 为 文本型)"]),
    (36, "下载器", "", [E_CREATED, "下载完毕(文件路径 为 文本型)", "下载进度(进度 为 整数型)", "下载失败()"],
     ["开始下载(网址 为 文本型,文件路径 为 文本型)"]),
    (37, "客户", "", [E_CREATED, "收到数据(数据 为 文本型)", "连接完毕(结果 为 逻辑型)"], ["连接(地址 为 文本型,端口 为 整数型)", "发送数据(数据 为 文本型)"]),
    (38, "FTP操作", "", ["操作完毕(结果 为 逻辑型)"], []),
    (39, "二维码", "", [E_CREATED, "扫描完毕(结果 为 文本型)"], ["开始扫描()"]),
    (40, "WIFI管理", "", ["扫描完毕()", "连接完毕(结果 为 逻辑型)"], []),
    (41, "百度定位", "秘钥", [E_CREATED, "定位完毕(经度 为 双精度小数型,纬度 为 双精度小数型,地址 为 文本型)"], ["开始定位()"]),
    (42, "多线程", "", [E_CREATED, "运行完毕(结果 为 文本型)"], ["启动(参数 为 文本型)"]),
    (43, "有米广告", "可视 推广渠道号", ["广告被单击()"], []),
    (44, "服务器", "", [E_CREATED, "收到数据(数据 为 文本型)", "客户进入(地址 为 文本型)"], ["启动(端口 为 整数型)", "停止()"]),
    (45, "超级链接框", "字体大小 背景颜色 链接标题 链接地址 可视", [E_CLICK], []),
    (46, "GIF图片框", "背景颜色 图像 可视", [E_CREATED, E_CLICK], []),
    (47, "数据库", "", ["操作完毕(结果 为 逻辑型)"], ["打开数据库(路径 为 文本型)", "执行SQL语句(语句 为 文本型)", "关闭数据库()"]),
    (48, "饼状图", "可视", [E_CLICK], []),
    (49, "柱状图", "可视", [E_CLICK], []),
    (50, "折线图", "可视", [E_CLICK], []),
    (51, "数据报", "", [E_CREATED, "收到数据(地址 为 文本型,数据 为 文本型)"], ["发送数据(地址 为 文本型,端口 为 整数型,数据 为 文本型)"]),
    (52, "距离传感器", "", [E_CREATED, "距离被改变(距离 为 单精度小数型)"], ["开始监听()", "停止监听()"]),
    (53, "开关", "开启图片 关闭图片 滑块图片 状态 可视", [E_CREATED, "状态被改变(状态 为 逻辑型)"], []),
    (54, "万普支付", "使用微信支付", [E_CREATED, "支付完毕(结果 为 逻辑型)"], []),
    (55, "音效播放器", "", [E_CREATED, "载入完毕(音效ID 为 整数型)"], ["载入音效(路径 为 文本型)为 整数型", "播放音效(音效ID 为 整数型)"]),
    (56, "分组列表框", "背景颜色 分组标题字体大小 分组标题字体颜色 分组信息字体大小 分组信息字体颜色 子项标题字体大小 子项标题字体颜色 子项信息字体大小 子项信息字体颜色 子项按钮字体大小 子项按钮字体颜色 背景图片 可视 显示子项按钮",
     [E_CREATED, "子项被单击(分组索引 为 整数型,子项索引 为 整数型)", "分组被单击(分组索引 为 整数型)"], []),
    (57, "高级播放器", "可视", [E_CREATED, "播放完毕()", "播放出错(错误代码 为 整数型)"], ["播放(路径 为 文本型)", "暂停()", "停止()"]),
    (58, "百度积分墙", "", [E_CREATED, "积分被改变(积分 为 整数型)"], ["显示积分墙()"]),
    (59, "日历", "背景颜色 可视", [E_CREATED, "日期被选择(年 为 整数型,月 为 整数型,日 为 整数型)"], []),
    (60, "系统广播", "", [E_CREATED, "收到广播(动作 为 文本型,内容 为 文本型)"], ["注册广播(动作 为 文本型)"]),
    (61, "易积分广告", "", [E_CREATED, "积分被改变(积分 为 整数型)"], []),
    (62, "光线传感器", "", [E_CREATED, "光线被改变(亮度 为 单精度小数型)"], ["开始监听()", "停止监听()"]),
    (63, "摄像框", "可视", [E_CREATED, "拍照完毕(图片路径 为 文本型)"], ["拍照(图片路径 为 文本型)"]),
    (64, "lua脚本", "", ["执行完毕(结果 为 文本型)"], ["执行(脚本 为 文本型)"]),
    (65, "事件监听器", "", [E_CREATED, "事件被触发(事件名称 为 文本型,参数 为 文本型)"], []),
    (66, "讯飞语音", "", [E_CREATED, "识别完毕(结果 为 文本型)", "朗读完毕()"], ["朗读(内容 为 文本型)"]),
    (67, "腾讯互联", "秘钥", [E_CREATED, "登录完毕(结果 为 文本型)"], ["登录()"]),
    (68, "百度推送", "", [E_CREATED, "收到消息(消息 为 文本型)"], ["启动推送()"]),
    (69, "微信分享", "", ["分享完毕(结果 为 逻辑型)"], ["分享文本(内容 为 文本型)"]),
    (70, "人脸识别", "", ["识别完毕(人脸数 为 整数型)"], ["识别(图片路径 为 文本型)"]),
    (71, "短信", "", [E_CREATED, "收到短信(号码 为 文本型,内容 为 文本型)", "发送完毕(结果 为 逻辑型)"], ["发送短信(号码 为 文本型,内容 为 文本型)"]),
    (72, "电话簿", "", [E_CREATED, "读取完毕(数量 为 整数型)"], ["读取联系人()"]),
    (73, "状态栏通知", "", [E_CREATED, "通知被单击(通知ID 为 整数型)"], ["发送通知(通知ID 为 整数型,标题 为 文本型,内容 为 文本型)"]),
    (74, "文件浏览框", "", [E_CREATED, "文件被选择(文件路径 为 文本型)"], ["显示(目录 为 文本型)"]),
    (75, "MySQL数据库", "", [E_CREATED, "连接完毕(结果 为 逻辑型)", "查询完毕(结果 为 文本型)"], ["连接(地址 为 文本型,用户名 为 文本型,密码 为 文本型,数据库名 为 文本型)"]),
    (76, "系统闹钟", "", ["闹钟到时(闹钟ID 为 整数型)"], ["设置闹钟(闹钟ID 为 整数型,时间 为 长整数型)"]),
    (77, "XML解析", "", [E_CREATED, "解析完毕()"], ["解析(内容 为 文本型)"]),
    (78, "XML合成", "", ["合成完毕(内容 为 文本型)"], []),
    (79, "活动栏", "", [E_CREATED, "菜单被单击(索引 为 整数型)"], ["添加菜单(标题 为 文本型)"]),
    (80, "水平滚动框", "可视", [E_CREATED, "滚动位置被改变(位置 为 整数型)"], []),
    (81, "垂直滚动框", "可视", [E_CREATED, "滚动位置被改变(位置 为 整数型)"], []),
    (82, "友盟更新", "", [E_CREATED, "检查完毕(有更新 为 逻辑型)"], ["检查更新()"]),
    (83, "友盟统计", "", ["在线参数获取完毕(参数 为 文本型)"], []),
    (84, "下拉刷新列表框", "背景颜色 标题字体大小 标题字体颜色 信息字体大小 信息字体颜色 按钮字体大小 按钮字体颜色 背景图片 可视 显示按钮 显示图片 图片宽度 图片高度 按钮宽度 按钮高度",
     [E_CREATED, E_ITEM_CLICK, "下拉刷新()", "加载更多()"], ["刷新完毕()"]),
    (85, "时间轴", "背景颜色 显示图片 可视", [E_CREATED, E_ITEM_CLICK], []),
    (86, "百度播放器", "", [E_CREATED, "播放完毕()", "播放出错(错误代码 为 整数型)"], ["播放(路径 为 文本型)"]),
    (87, "NFC", "", [E_CREATED, "读取到标签(内容 为 文本型)"], []),
    (88, "滑动页面框", "可视", [E_CREATED, "页面被改变(页面索引 为 整数型)"], ["添加页面(窗口名称 为 文本型)"]),
    (89, "高德地图", "可视 秘钥", [E_CREATED, "地图被单击(经度 为 双精度小数型,纬度 为 双精度小数型)", "定位完毕(经度 为 双精度小数型,纬度 为 双精度小数型)"], []),
    (90, "融云通讯", "秘钥", [E_CREATED, "收到消息(发送者 为 文本型,内容 为 文本型)", "连接完毕(结果 为 逻辑型)"], ["连接(令牌 为 文本型)"]),
    (91, "短信验证", "", [E_CREATED, "验证完毕(结果 为 逻辑型)"], ["获取验证码(手机号 为 文本型)"]),
    (92, "滑动面板", "可视", [E_CREATED, "面板被打开()", "面板被关闭()"], ["打开()", "关闭()"]),
    (93, "图片下载器", "", [E_CREATED, "下载完毕(图片路径 为 文本型)"], ["下载(网址 为 文本型)"]),
    (94, "融云会话列表框", "可视", ["会话被单击(会话ID 为 文本型)"], []),
    (95, "高级表格", "表头背景颜色 表头字体颜色 表头字体大小 最大字长 分割线颜色 分割线宽度 拉伸列 显示图片 单元格字体颜色 单元格字体大小 背景颜色 可视",
     ["单元格被单击(行 为 整数型,列 为 整数型)"], []),
    (96, "微信支付", "", ["支付完毕(结果 为 整数型)"], ["支付(订单信息 为 文本型)"]),
]

WINDOW_ROWS = "宽度 高度 标题 背景颜色 背景图片 显示方式 可否滚动"
WINDOW_EVENTS = [E_CREATED, "按下某键(键代码 为 整数型)", "被单击()"]
WINDOW_METHODS = ["关闭()", "切换窗口(窗口名称 为 文本型)"]

GEOMETRY = ["左边", "顶边", "宽度", "高度"]
VISUAL_METHODS = [
    ("移动(左边 为 整数型,顶边 为 整数型,宽度 为 整数型,高度 为 整数型)", "改变组件的位置和尺寸。"),
    ("到顶层()", "将组件调整到顶层。"),
    ("刷新()", "刷新显示组件。"),
    ("获取焦点()", "使本组件获取焦点。"),
    ("清除焦点()", "使本组件清除焦点。"),
]

EVENT_TEXTS = {
    "创建完毕": "当组件创建完毕时触发此事件。",
    "被单击": "当组件被单击时触发此事件。",
    "被长按": "当组件被长按时触发此事件。",
    "按下某键": "当按下某键时触发此事件，键代码可与键代码常量比较，例如返回键、音量增键。",
}

# --- helpers -------------------------------------------------------------------------------------

def escape_marks(text):
    """The library trees' own escape: " -> ◆, = -> ■, & -> ●, line break -> ★."""
    return (text.replace('"', "◆").replace("=", "■").replace("&", "●")
            .replace("\r\n", "★").replace("\n", "★"))


def property_type(name):
    if "颜色" in name:
        return "整数型"
    if name in ("可视", "可用", "粗体", "斜体", "选中", "可停留焦点", "状态", "可否滚动", "显示按钮",
                "显示图片", "显示子项按钮", "使用微信支付", "缩略内容"):
        return "逻辑型"
    if any(word in name for word in ("大小", "宽度", "高度", "粗细", "位置", "数", "间距", "周期",
                                      "透明度", "字长", "左边", "顶边", "布局", "方向", "拉伸列")):
        return "整数型"
    return "文本型"


def name_of(signature):
    return signature.split("(", 1)[0]


def member(name, kind, description):
    return (name, str(kind), escape_marks(description))


def property_member(name):
    kind_of_value = property_type(name)
    return member(name, 6, "属性：%s\n本属性指定或获取相应组件的%s，类型为%s。" % (name, name, kind_of_value))


def event_member(signature):
    name = name_of(signature)
    text = EVENT_TEXTS.get(name, "当组件%s时触发此事件。" % name)
    return member(name, 7, "事件：%s\n%s" % (signature, text))


def method_member(signature, text=None):
    return member(name_of(signature), 8, "方法：%s\n%s" % (signature, text or "组件的%s命令。" % name_of(signature)))


def class_members(rows, events, methods, visual):
    members = []
    if visual:
        members += [property_member(n) for n in GEOMETRY]
    members += [property_member(n) for n in rows.split() if not (visual and n in GEOMETRY)]
    members += [event_member(e) for e in events]
    members += [method_member(m) for m in methods]
    if visual:
        members += [method_member(sig, text) for sig, text in VISUAL_METHODS]
    names = [m[0] for m in members]
    seen = set()
    unique = []
    for m, n in zip(members, names):
        if n not in seen:
            seen.add(n)
            unique.append(m)
    return unique


def element(name, text, description, children=(), attributes=()):
    attrs = "".join(" %s=%s" % (k, quoteattr(v)) for k, v in (("说明", description),) + tuple(attributes))
    head = "<%s%s\n>%s" % (name, attrs, text)
    return head + "".join(children) + "</%s\n>" % name


def leaf(m):
    return element(m[0], m[1], m[2])


def build():
    # 窗口 comes first: the tree item right after the library's own (index 1) is the window's class.
    classes = [element("窗口", "4", escape_marks("类：窗口\n程序的窗口，可以容纳各种组件。"),
                       [leaf(m) for m in class_members(WINDOW_ROWS, WINDOW_EVENTS, WINDOW_METHODS, False)])]
    for kind_id, type_name, rows, events, methods in KINDS:
        visual = "可视" in rows.split()
        kind_text = "可视组件" if visual else "不可视组件"
        classes.append(element(type_name, "4", escape_marks("类：%s\n%s，组件类别号%d。" % (type_name, kind_text, kind_id)),
                               [leaf(m) for m in class_members(rows, events, methods, visual)]))
    groups = [
        element("系统关键字", "1", "语言的关键字。", [leaf(member(n, 1, "关键字：%s\n%s" % (n, t))) for n, t in SYSTEM_KEYWORDS]),
        element("数据类型", "9", "语言的数据类型。", [leaf(member(n, 9, "数据类型：%s\n%s" % (n, t))) for n, t in DATA_TYPES]),
        element("系统函数", "2", "具有返回值的系统命令。", [leaf(member(n, 2, "函数：%s\n%s" % (s, t))) for n, s, t in FUNCTIONS]),
        element("系统过程", "3", "不具有返回值的系统命令。", [leaf(member(n, 3, "过程：%s\n%s" % (s, t))) for n, s, t in PROCEDURES]),
        element("系统常量", "5", "系统定义的常量。", [leaf(member(n, 5, "常量：%s = %s\n%s" % (n, v, t))) for n, v, t in CONSTANTS]),
    ]
    library = element("青柚核心类库", "0", escape_marks("青柚核心类库\n包含窗口、全部基本组件以及系统命令、数据类型和常量。"),
                      classes + groups, (("版本", "1.0"),))
    return '<?xml version="1.0" encoding="UTF-8"?>\n<类库\n>' + library + "</类库>\n"


def main():
    assert len(KINDS) == 96 and [k[0] for k in KINDS] == list(range(1, 97))
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "program", "sdk", "核心类库.xml")
    data = build().encode("utf-8")
    tmp = out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, out)
    print("wrote %s (%d bytes)" % (out, len(data)))


if __name__ == "__main__":
    main()
