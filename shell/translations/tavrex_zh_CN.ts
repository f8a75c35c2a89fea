<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>BarChart</name>
    <message>
        <source>Lost</source>
        <translation>丢失</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>遮挡</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Intell</source>
        <translation>智能</translation>
    </message>
</context>
<context>
    <name>BottomWidget</name>
    <message>
        <source>Total:</source>
        <translation>总数:</translation>
    </message>
    <message>
        <source>Alarm:</source>
        <translation>警报:</translation>
    </message>
    <message>
        <source>Important:</source>
        <translation>重要:</translation>
    </message>
    <message>
        <source>Normal:</source>
        <translation>一般:</translation>
    </message>
    <message>
        <source>Notice:</source>
        <translation>提示:</translation>
    </message>
    <message>
        <source>Current User:</source>
        <translation>当前用户:</translation>
    </message>
    <message>
        <source>Pop Link</source>
        <translation>弹窗联动</translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation>报警声音</translation>
    </message>
    <message>
        <source>Pause refresh</source>
        <translation>暂停刷新</translation>
    </message>
</context>
<context>
    <name>ClickedLabel</name>
    <message>
        <source>Chose Picture</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>The picture size is larger than 1 M. please select again!</source>
        <translation>图片大小超过1M，请重新选择！</translation>
    </message>
</context>
<context>
    <name>ContentWidget</name>
    <message>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>本周</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>本月</translation>
    </message>
    <message>
        <source>Business</source>
        <translation>业务</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>Toolkit</source>
        <translation>工具箱</translation>
    </message>
    <message>
        <source>Realtime Video</source>
        <translation>实时视频</translation>
    </message>
    <message>
        <source>Real-time monitoring</source>
        <translation>实时监控</translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation>事件中心</translation>
    </message>
    <message>
        <source>Alarm or Event</source>
        <translation>报警或事件</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>录像回放</translation>
    </message>
    <message>
        <source>Record query,playback</source>
        <translation>录像查询，回放</translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation>事件处理</translation>
    </message>
    <message>
        <source>Event handle,event query</source>
        <translation>事件处理，事件查询</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Video plan,alarm plan</source>
        <translation>视频预案，报警预案</translation>
    </message>
    <message>
        <source>Resource Manage</source>
        <translation>资源管理</translation>
    </message>
    <message>
        <source>Device and group</source>
        <translation>设备和分组</translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation>人脸比对</translation>
    </message>
    <message>
        <source>Real-time face match</source>
        <translation>实时人脸比对</translation>
    </message>
    <message>
        <source>Face Match Search</source>
        <translation>人脸比对查询</translation>
    </message>
    <message>
        <source>Face match history query</source>
        <translation>人脸比对历史查询</translation>
    </message>
    <message>
        <source>Gate Guard</source>
        <translation>门禁</translation>
    </message>
    <message>
        <source>Real-time alarm,records</source>
        <translation>实时报警，通行记录</translation>
    </message>
    <message>
        <source>Vistors Registration</source>
        <translation>访客登记</translation>
    </message>
    <message>
        <source>Access Management</source>
        <translation>出入管理</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>人员档案</translation>
    </message>
    <message>
        <source>User Config</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation>基本设置</translation>
    </message>
    <message>
        <source>Sub-station Config</source>
        <translation>分站配置</translation>
    </message>
    <message>
        <source>Version Info</source>
        <translation>版本信息</translation>
    </message>
</context>
<context>
    <name>FirstRun</name>
    <message>
        <source>Name:</source>
        <translation>名称:</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Reenter password:</source>
        <translation>确认密码:</translation>
    </message>
    <message>
        <source>First run,please set an administrator account</source>
        <translation>首次运行，请设置管理员账户</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>First Run</source>
        <translation>首次运行</translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation>名称为空！</translation>
    </message>
    <message>
        <source>Passwords is empty!</source>
        <translation>密码为空！</translation>
    </message>
    <message>
        <source>Passwords don&apos;t match!</source>
        <translation>两次输入的密码不一致！</translation>
    </message>
    <message>
        <source>Name is too long!</source>
        <translation>名称过长！</translation>
    </message>
    <message>
        <source>Password is too long!</source>
        <translation>密码过长！</translation>
    </message>
    <message>
        <source>The user store &quot;%1&quot; cannot be read (%2).
The program ends and leaves the file as it is.</source>
        <translation>无法读取用户库“%1”（%2）。
程序将退出，该文件保持原样。</translation>
    </message>
</context>
<context>
    <name>HCalendarWidget</name>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>LanguageManage</name>
    <message>
        <source>Language failed to load!</source>
        <translation>语言加载失败！</translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>UserName: </source>
        <translation>用户名：</translation>
    </message>
    <message>
        <source>PassWord: </source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Keep Password</source>
        <translation>记住密码</translation>
    </message>
    <message>
        <source>Auto Login</source>
        <translation>自动登录</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>ACCOUNT</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>PASSWORD</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>User name can not be empty!</source>
        <translation>用户名不能为空！</translation>
    </message>
    <message>
        <source>LOGGING</source>
        <translation>正在登录</translation>
    </message>
    <message>
        <source>PassWord is invalid!</source>
        <translation>密码无效！</translation>
    </message>
    <message>
        <source>UserName is invalid!</source>
        <translation>用户名无效！</translation>
    </message>
    <message>
        <source>user %1 succeed to login system!</source>
        <translation>用户 %1 登录系统成功！</translation>
    </message>
    <message>
        <source>Username</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Has no enough right!</source>
        <translation>没有足够的权限！</translation>
    </message>
    <message>
        <source>No Right Emap!</source>
        <translation>没有电子地图权限！</translation>
    </message>
    <message>
        <source>Monitor 1</source>
        <translation>监视 1</translation>
    </message>
    <message>
        <source>Monitor 2</source>
        <translation>监视 2</translation>
    </message>
    <message>
        <source>Monitor 3</source>
        <translation>监视 3</translation>
    </message>
    <message>
        <source>Monitor 4</source>
        <translation>监视 4</translation>
    </message>
    <message>
        <source>Loading Database...</source>
        <translation>正在加载数据库...</translation>
    </message>
    <message>
        <source>Create RealMonitorWidget</source>
        <translation>正在创建实时监视</translation>
    </message>
    <message>
        <source>Show main window</source>
        <translation>正在显示主窗口</translation>
    </message>
    <message>
        <source>Create EventCenter</source>
        <translation>正在创建事件中心</translation>
    </message>
    <message>
        <source>Create VerifySystem</source>
        <translation>正在创建人脸比对</translation>
    </message>
    <message>
        <source>Create GateGuard</source>
        <translation>正在创建门禁</translation>
    </message>
    <message>
        <source>Create QueryRecordWidget</source>
        <translation>正在创建录像回放</translation>
    </message>
    <message>
        <source>Create EventDealwithMainWidget</source>
        <translation>正在创建事件处理</translation>
    </message>
    <message>
        <source>Create ResourceManege</source>
        <translation>正在创建资源管理</translation>
    </message>
    <message>
        <source>Create EMap</source>
        <translation>正在创建电子地图</translation>
    </message>
    <message>
        <source>Create UserManagerTabWidget</source>
        <translation>正在创建用户管理</translation>
    </message>
    <message>
        <source>Please select a planview!</source>
        <translation>请选择一个预案视图！</translation>
    </message>
    <message>
        <source>No selected view!</source>
        <translation>未选择视图！</translation>
    </message>
    <message>
        <source>Logout current user?</source>
        <translation>注销当前用户？</translation>
    </message>
    <message>
        <source>user %1 succeed to logout system!</source>
        <translation>用户 %1 成功注销系统！</translation>
    </message>
    <message>
        <source>Exit the program?</source>
        <translation>退出程序？</translation>
    </message>
    <message>
        <source>user %1 succeed to shutdown the app!</source>
        <translation>用户 %1 成功关闭程序！</translation>
    </message>
    <message>
        <source>Are you sure you want to lock the screen?</source>
        <translation>确定要锁定屏幕吗？</translation>
    </message>
    <message>
        <source>The user manual %1 is missing.</source>
        <translation>找不到用户手册 %1。</translation>
    </message>
    <message>
        <source>The user manual %1 could not be opened: no program to show it was found.</source>
        <translation>无法打开用户手册 %1：没有找到可以显示它的程序。</translation>
    </message>
</context>
<context>
    <name>OperatorGroupButton</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>配置</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Another program instance is already running.Wait until it finishes or close it.</source>
        <translation>已有一个程序实例正在运行。请等待它结束或将其关闭。</translation>
    </message>
</context>
<context>
    <name>SkinChooseWidget</name>
    <message>
        <source>select skin</source>
        <translation>选择皮肤</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>default skin 1</source>
        <translation>默认皮肤 1</translation>
    </message>
    <message>
        <source>default skin 2</source>
        <translation>默认皮肤 2</translation>
    </message>
    <message>
        <source>default skin 3</source>
        <translation>默认皮肤 3</translation>
    </message>
    <message>
        <source>default skin 4</source>
        <translation>默认皮肤 4</translation>
    </message>
    <message>
        <source>custom skin %1</source>
        <translation>自定义皮肤 %1</translation>
    </message>
    <message>
        <source>Chose Picture</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>Picture (*.jpg *.jpeg *.bmp *.png)</source>
        <translation>图片 (*.jpg *.jpeg *.bmp *.png)</translation>
    </message>
    <message>
        <source>failed to open file!</source>
        <translation>打开文件失败！</translation>
    </message>
    <message>
        <source>select a custom skin!</source>
        <translation>请选择一个自定义皮肤！</translation>
    </message>
</context>
<context>
    <name>TabWidget</name>
    <message>
        <source>import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>export</source>
        <translation>导出</translation>
    </message>
</context>
<context>
    <name>TitleWidget</name>
    <message>
        <source>maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>Emap</source>
        <translation>电子地图</translation>
    </message>
    <message>
        <source>Face Match</source>
        <translation>人脸比对</translation>
    </message>
    <message>
        <source>Face Search</source>
        <translation>人脸查询</translation>
    </message>
    <message>
        <source>Gate Guard</source>
        <translation>门禁</translation>
    </message>
    <message>
        <source>Monitor1</source>
        <translation>监视1</translation>
    </message>
    <message>
        <source>Monitor2</source>
        <translation>监视2</translation>
    </message>
    <message>
        <source>Monitor3</source>
        <translation>监视3</translation>
    </message>
    <message>
        <source>Monitor4</source>
        <translation>监视4</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>录像回放</translation>
    </message>
    <message>
        <source>Event Handle</source>
        <translation>事件处理</translation>
    </message>
    <message>
        <source>Event Center</source>
        <translation>事件中心</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>资源管理</translation>
    </message>
    <message>
        <source>User Config</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>Basic Config</source>
        <translation>基本设置</translation>
    </message>
    <message>
        <source>Sub-station</source>
        <translation>分站</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Vistor</source>
        <translation>访客</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>人员档案</translation>
    </message>
    <message>
        <source>change skin</source>
        <translation>更换皮肤</translation>
    </message>
    <message>
        <source>change user</source>
        <translation>切换用户</translation>
    </message>
    <message>
        <source>lock screen</source>
        <translation>锁定屏幕</translation>
    </message>
    <message>
        <source>help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>ZMessageBox</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>delete linked info</source>
        <translation>删除关联信息</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>lockscreen</name>
    <message>
        <source>UserName:</source>
        <translation>用户名:</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>The screen is locked, 
 Enter the current user name and password to unlock.</source>
        <translation>屏幕已锁定，
 请输入当前用户名和密码解锁。</translation>
    </message>
    <message>
        <source>UNLOCK</source>
        <translation>解锁</translation>
    </message>
    <message>
        <source>user name and/or password are invalid. Please try again.</source>
        <translation>用户名或密码无效，请重试。</translation>
    </message>
</context>
</TS>
