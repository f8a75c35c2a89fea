<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AccessOperatorWidget</name>
    <message>
        <source>Manual release</source>
        <translation>手动放行</translation>
    </message>
    <message>
        <source>Refuse to pass</source>
        <translation>拒绝通行</translation>
    </message>
</context>
<context>
    <name>AccessRegisterWidget</name>
    <message>
        <source>Manual pass register</source>
        <translation>手动通行登记</translation>
    </message>
    <message>
        <source>Pass Reason:</source>
        <translation>通行原因:</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>Artificial cognition</source>
        <translation>人工识别</translation>
    </message>
    <message>
        <source>Foreign visitor</source>
        <translation>外来访客</translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>Visitor:</source>
        <translation>访客:</translation>
    </message>
    <message>
        <source>Employee:</source>
        <translation>员工:</translation>
    </message>
    <message>
        <source>Certificate:</source>
        <translation>证件:</translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation>身份证</translation>
    </message>
    <message>
        <source>Passport</source>
        <translation>护照</translation>
    </message>
    <message>
        <source>License</source>
        <translation>驾驶证</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>号码:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>单位:</translation>
    </message>
    <message>
        <source>Visit reason:</source>
        <translation>来访事由:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>AddCruisePointWidget</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Preset Point:</source>
        <translation>预置点:</translation>
    </message>
    <message>
        <source>Cruise Time(S):</source>
        <translation>巡航时间(秒):</translation>
    </message>
    <message>
        <source>Cruise Speed:</source>
        <translation>巡航速度:</translation>
    </message>
    <message>
        <source>The presetpoint is empty!</source>
        <translation>预置点为空！</translation>
    </message>
</context>
<context>
    <name>AddDevicePage</name>
    <message>
        <source>admin</source>
        <extracomment>The account name devices are delivered with; keep it as the devices of the market expect it.</extracomment>
        <translation>admin</translation>
    </message>
    <message>
        <source>KW</source>
        <translation>KW</translation>
    </message>
    <message>
        <source>DH</source>
        <translation>DH</translation>
    </message>
    <message>
        <source>HIK</source>
        <translation>HIK</translation>
    </message>
    <message>
        <source>ONVIF</source>
        <translation>ONVIF</translation>
    </message>
    <message>
        <source>LG</source>
        <translation>LG</translation>
    </message>
    <message>
        <source>Device Name:</source>
        <translation>设备名称:</translation>
    </message>
    <message>
        <source>Login Style:</source>
        <translation>登录方式:</translation>
    </message>
    <message>
        <source>IP/Domain Name:</source>
        <translation>IP/域名:</translation>
    </message>
    <message>
        <source>Device Port:</source>
        <translation>设备端口:</translation>
    </message>
    <message>
        <source>User Name:</source>
        <translation>用户名:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Manufacturer:</source>
        <translation>厂商:</translation>
    </message>
    <message>
        <source>Get Device Info</source>
        <translation>获取设备信息</translation>
    </message>
    <message>
        <source>Device Style:</source>
        <translation>设备类型:</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>序列号:</translation>
    </message>
    <message>
        <source>Video Input:</source>
        <translation>视频输入:</translation>
    </message>
    <message>
        <source>Alarm Input:</source>
        <translation>报警输入:</translation>
    </message>
    <message>
        <source>Alarm Output:</source>
        <translation>报警输出:</translation>
    </message>
    <message>
        <source>Intelligent Code:</source>
        <translation>智能码:</translation>
    </message>
    <message>
        <source>group by device</source>
        <translation>按设备分组</translation>
    </message>
    <message>
        <source>save alarm video</source>
        <translation>保存报警录像</translation>
    </message>
    <message>
        <source>save and continue</source>
        <translation>保存并继续</translation>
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
        <source>Device Type:</source>
        <translation>设备类型:</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>解码器</translation>
    </message>
    <message>
        <source>Common Login</source>
        <translation>普通登录</translation>
    </message>
    <message>
        <source>P2P Login</source>
        <translation>P2P登录</translation>
    </message>
    <message>
        <source>Reverse Login</source>
        <translation>反向登录</translation>
    </message>
    <message>
        <source>Encoder</source>
        <translation>编码器</translation>
    </message>
    <message>
        <source>Facematch Box</source>
        <translation>人脸比对盒</translation>
    </message>
    <message>
        <source>P2PAccount:</source>
        <translation>P2P账号:</translation>
    </message>
    <message>
        <source>Please complete the options with * !</source>
        <translation>请填写带 * 的选项！</translation>
    </message>
    <message>
        <source>Data is not complete</source>
        <translation>数据不完整</translation>
    </message>
    <message>
        <source>The port number must be in the range of 2 to 65535 !</source>
        <translation>端口号必须在 2 到 65535 之间！</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>添加设备</translation>
    </message>
    <message>
        <source>Edit Device</source>
        <translation>编辑设备</translation>
    </message>
</context>
<context>
    <name>AddGateGuard</name>
    <message>
        <source>Add Device</source>
        <translation>添加设备</translation>
    </message>
    <message>
        <source>Gate Guard</source>
        <translation>门禁</translation>
    </message>
    <message>
        <source>Get Device Info</source>
        <translation>获取设备信息</translation>
    </message>
    <message>
        <source>Device Name:</source>
        <translation>设备名称:</translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation>设备类型:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Device Port:</source>
        <translation>设备端口:</translation>
    </message>
    <message>
        <source>Local IP:</source>
        <translation>本机IP:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>SN Code:</source>
        <translation>序列号:</translation>
    </message>
    <message>
        <source>Save And Add</source>
        <translation>保存并添加</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Edit Device</source>
        <translation>编辑设备</translation>
    </message>
    <message>
        <source>Please complete the options with * !</source>
        <translation>请填写带 * 的选项！</translation>
    </message>
    <message>
        <source>Data is not complete</source>
        <translation>数据不完整</translation>
    </message>
    <message>
        <source>Init SDK Fail!</source>
        <translation>SDK初始化失败！</translation>
    </message>
</context>
<context>
    <name>AddLibraryPage</name>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Add FaceLibrary</source>
        <translation>添加人脸库</translation>
    </message>
    <message>
        <source>Please Chose</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>FaceLibrary Name</source>
        <translation>人脸库名称</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Modify FaceLibrary</source>
        <translation>修改人脸库</translation>
    </message>
    <message>
        <source>FaceLib name can&apos;t be empty</source>
        <translation>人脸库名称不能为空</translation>
    </message>
</context>
<context>
    <name>AddPersonPage</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Modify Person</source>
        <translation>修改人员</translation>
    </message>
    <message>
        <source>Add Person</source>
        <translation>添加人员</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation>身份证</translation>
    </message>
    <message>
        <source>Passport</source>
        <translation>护照</translation>
    </message>
    <message>
        <source>Officers Card</source>
        <translation>军官证</translation>
    </message>
    <message>
        <source>Army Identity Card</source>
        <translation>士兵证</translation>
    </message>
    <message>
        <source>FaceLib</source>
        <translation>人脸库</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>年龄</translation>
    </message>
    <message>
        <source>ID Type</source>
        <translation>证件类型</translation>
    </message>
    <message>
        <source>ID Number</source>
        <translation>证件号码</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>No FaceLib!Please add a FaceLib!</source>
        <translation>没有人脸库！请先添加人脸库！</translation>
    </message>
    <message>
        <source>Add Person Failed!</source>
        <translation>添加人员失败！</translation>
    </message>
    <message>
        <source>Add Face Image Failed!</source>
        <translation>添加人脸图片失败！</translation>
    </message>
    <message>
        <source>Name can&apos;t be empty!</source>
        <translation>姓名不能为空！</translation>
    </message>
    <message>
        <source>Please enter the ID Number!</source>
        <translation>请输入证件号码！</translation>
    </message>
    <message>
        <source>Modify Person Failed!</source>
        <translation>修改人员失败！</translation>
    </message>
    <message>
        <source>Add Person Succeed, please add face image!</source>
        <translation>添加人员成功，请添加人脸图片！</translation>
    </message>
    <message>
        <source>Delete Face Image Failed!</source>
        <translation>删除人脸图片失败！</translation>
    </message>
</context>
<context>
    <name>AddPersonWidget</name>
    <message>
        <source>A name takes letters only: no spaces, digits or marks.</source>
        <translation>姓名只能由汉字或字母组成，不能含空格、数字或符号。</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>IC Number</source>
        <translation>IC卡号</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Chose Device Sync</source>
        <translation>选择同步设备</translation>
    </message>
    <message>
        <source>Add Person</source>
        <translation>添加人员</translation>
    </message>
    <message>
        <source>Edit Person</source>
        <translation>编辑人员</translation>
    </message>
    <message>
        <source>Get Image Failed!</source>
        <translation>获取图片失败！</translation>
    </message>
    <message>
        <source>Name can&apos;t be empty!</source>
        <translation>姓名不能为空！</translation>
    </message>
    <message>
        <source>Please select Gate Device!</source>
        <translation>请选择门禁设备！</translation>
    </message>
    <message>
        <source>Add Person Failed!</source>
        <translation>添加人员失败！</translation>
    </message>
    <message>
        <source>Add Face Image Failed!</source>
        <translation>添加人脸图片失败！</translation>
    </message>
    <message>
        <source>Modify Person Failed!</source>
        <translation>修改人员失败！</translation>
    </message>
</context>
<context>
    <name>AddViewWidget</name>
    <message>
        <source>Add view:</source>
        <translation>添加视图:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save Viewer</source>
        <translation>保存视图</translation>
    </message>
</context>
<context>
    <name>AlarmSubscribeSet</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>This channel</source>
        <translation>本通道</translation>
    </message>
    <message>
        <source>Same group all channels</source>
        <translation>同组所有通道</translation>
    </message>
    <message>
        <source>Same device all channels</source>
        <translation>同设备所有通道</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Failed to save the subscription!</source>
        <translation>保存订阅失败！</translation>
    </message>
    <message>
        <source>Choose an alarm type in every row: a row left at &quot;Please select&quot; subscribes to no alarm.</source>
        <translation>请为每一行选择报警类型：停留在“请选择”的行不会订阅任何报警。</translation>
    </message>
</context>
<context>
    <name>AlarmSubscribeTable</name>
    <message>
        <source>NO.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>PGroup</source>
        <translation>所属分组</translation>
    </message>
    <message>
        <source>PDevice</source>
        <translation>所属设备</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>订阅</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Set the parameter area</source>
        <translation>设置参数区域</translation>
    </message>
    <message>
        <source>Please subscribe first!</source>
        <translation>请先订阅！</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>删除？</translation>
    </message>
</context>
<context>
    <name>AlarmVideoPage</name>
    <message>
        <source>Associated Video</source>
        <translation>关联录像</translation>
    </message>
</context>
<context>
    <name>AppRestart</name>
    <message>
        <source>Click &quot;Yes&quot; to restart the program and apply the configuration.</source>
        <translation>点击“是”重启程序并应用配置。</translation>
    </message>
    <message>
        <source>Failed to write %1!</source>
        <translation>写入 %1 失败！</translation>
    </message>
</context>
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
    <name>BasicDeviceWidget</name>
    <message>
        <source>Log Keep Time:</source>
        <translation>日志保存时间:</translation>
    </message>
    <message>
        <source>Display Aspect:</source>
        <translation>显示比例:</translation>
    </message>
    <message>
        <source>Net Capable:</source>
        <translation>网络带宽:</translation>
    </message>
    <message>
        <source>Play Capable:</source>
        <translation>播放策略:</translation>
    </message>
    <message>
        <source>Capture Format:</source>
        <translation>抓图格式:</translation>
    </message>
    <message>
        <source>Time Format:</source>
        <translation>时间格式:</translation>
    </message>
    <message>
        <source>Time Setting:</source>
        <translation>时间设置:</translation>
    </message>
    <message>
        <source>System Language:</source>
        <translation>系统语言:</translation>
    </message>
    <message>
        <source>Event Store Disk:</source>
        <translation>事件存储磁盘:</translation>
    </message>
    <message>
        <source>AlarmPiCover:</source>
        <translation>报警图片保存:</translation>
    </message>
    <message>
        <source>7 days</source>
        <translation>7天</translation>
    </message>
    <message>
        <source>15 days</source>
        <translation>15天</translation>
    </message>
    <message>
        <source>30 days</source>
        <translation>30天</translation>
    </message>
    <message>
        <source>60 days</source>
        <translation>60天</translation>
    </message>
    <message>
        <source>90 days</source>
        <translation>90天</translation>
    </message>
    <message>
        <source>Full window</source>
        <translation>充满窗口</translation>
    </message>
    <message>
        <source>Original size</source>
        <translation>原始比例</translation>
    </message>
    <message>
        <source>16:9</source>
        <translation>16:9</translation>
    </message>
    <message>
        <source>4:3</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>10M</source>
        <translation>10M</translation>
    </message>
    <message>
        <source>100M</source>
        <translation>100M</translation>
    </message>
    <message>
        <source>1000M</source>
        <translation>1000M</translation>
    </message>
    <message>
        <source>BMP</source>
        <translation>BMP</translation>
    </message>
    <message>
        <source>12-Hour</source>
        <translation>12小时制</translation>
    </message>
    <message>
        <source>24-Hour</source>
        <translation>24小时制</translation>
    </message>
    <message>
        <source>Quality Priority</source>
        <translation>画质优先</translation>
    </message>
    <message>
        <source>Fluent Priority</source>
        <translation>流畅优先</translation>
    </message>
    <message>
        <source>Synchro Time</source>
        <translation>同步时间</translation>
    </message>
    <message>
        <source>Space Limit:</source>
        <translation>空间上限:</translation>
    </message>
    <message>
        <source>Input Space Limit</source>
        <translation>输入空间上限</translation>
    </message>
    <message>
        <source>Day,when it is 0, it is saved permanently</source>
        <translation>天，为0时永久保存</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>%1 takes a whole number of days from 0 to %2 (0 keeps the pictures).</source>
        <translation>%1须为 0 到 %2 之间的整数天数（0 表示永久保存）。</translation>
    </message>
    <message>
        <source>%1 AM</source>
        <translation>上午 %1</translation>
    </message>
    <message>
        <source>%1 PM</source>
        <translation>下午 %1</translation>
    </message>
</context>
<context>
    <name>BlackGuestWindow</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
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
        <translation>报警:</translation>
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
    <name>CCommon</name>
    <message>
        <source>View Plan is empty!</source>
        <translation>预案视图为空！</translation>
    </message>
</context>
<context>
    <name>CFaceHistoryDetailShow</name>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>CFaceHistoryPicShow</name>
    <message>
        <source>(%1 times)</source>
        <translation>（%1次）</translation>
    </message>
</context>
<context>
    <name>ContentTitleWidget</name>
    <message>
        <source>org</source>
        <translation>组织</translation>
    </message>
</context>
<context>
    <name>CSearchTree</name>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation>关键字不能为空！</translation>
    </message>
</context>
<context>
    <name>ChannelTableManageWidget</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>ChannelWindowWidget</name>
    <message>
        <source>Add task</source>
        <translation>添加任务</translation>
    </message>
    <message>
        <source>Add mark</source>
        <translation>添加标记</translation>
    </message>
    <message>
        <source>Delete mark</source>
        <translation>删除标记</translation>
    </message>
    <message>
        <source>No records here!</source>
        <translation>此处没有录像！</translation>
    </message>
    <message>
        <source>At this time, channel has no records!</source>
        <translation>该时间段内通道没有录像！</translation>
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
    <message>
        <source>Pictures (*.jpg *.jpeg *.png *.bmp)</source>
        <translation>图片 (*.jpg *.jpeg *.png *.bmp)</translation>
    </message>
</context>
<context>
    <name>CompareInfoTable</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Detect Time</source>
        <translation>检测时间</translation>
    </message>
    <message>
        <source>FaceLib</source>
        <translation>人脸库</translation>
    </message>
    <message>
        <source>Device Channel</source>
        <translation>设备通道</translation>
    </message>
    <message>
        <source>Person Name</source>
        <translation>人员姓名</translation>
    </message>
    <message>
        <source>Similarity</source>
        <translation>相似度</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>体温</translation>
    </message>
    <message>
        <source>Associated Video</source>
        <translation>关联录像</translation>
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
    <name>CruiseRouteTable</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Time(S)</source>
        <translation>时间(秒)</translation>
    </message>
    <message>
        <source>The path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>is cruising!</source>
        <translation>正在巡航！</translation>
    </message>
</context>
<context>
    <name>CustomSplitWidget</name>
    <message>
        <source>join</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>custom split window</source>
        <translation>自定义分屏</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>row:</source>
        <translation>行:</translation>
    </message>
    <message>
        <source>col:</source>
        <translation>列:</translation>
    </message>
    <message>
        <source>The custom split layouts could not be saved, please try again!</source>
        <translation>无法保存自定义分屏布局，请重试！</translation>
    </message>
</context>
<context>
    <name>DealwithTabWidget</name>
    <message>
        <source>Handle</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>监视</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Event Handling</source>
        <translation>事件处理</translation>
    </message>
</context>
<context>
    <name>DecodingTree</name>
    <message>
        <source>node position</source>
        <translation>节点位置</translation>
    </message>
</context>
<context>
    <name>DetachablePage</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
</context>
<context>
    <name>DeviceDuplicates</name>
    <message>
        <source>The device name already exists,
 please input again !</source>
        <translation>设备名称已存在，
请重新输入！</translation>
    </message>
    <message>
        <source>Repeat device name</source>
        <translation>设备名称重复</translation>
    </message>
    <message>
        <source>The device has been added,
 please input again !</source>
        <translation>该设备已添加，
请重新输入！</translation>
    </message>
    <message>
        <source>Repeat device</source>
        <translation>设备重复</translation>
    </message>
</context>
<context>
    <name>DeviceEditDialog</name>
    <message>
        <source>Wrong Passwd</source>
        <translation>密码错误</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>Device is locked</source>
        <translation>设备已锁定</translation>
    </message>
    <message>
        <source>Join the blacklist</source>
        <translation>已加入黑名单</translation>
    </message>
    <message>
        <source>System busy</source>
        <translation>系统忙</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>The device could not be saved: the device store cannot be written.</source>
        <translation>无法保存设备：设备库无法写入。</translation>
    </message>
    <message>
        <source>Get the device message successful!</source>
        <translation>获取设备信息成功！</translation>
    </message>
</context>
<context>
    <name>DeviceManageLeftWidget</name>
    <message>
        <source>Encoder</source>
        <translation>编码器</translation>
    </message>
    <message>
        <source>Decoder</source>
        <translation>解码器</translation>
    </message>
    <message>
        <source>Facematch Box</source>
        <translation>人脸比对盒</translation>
    </message>
    <message>
        <source>Gate Guard</source>
        <translation>门禁</translation>
    </message>
</context>
<context>
    <name>DeviceVideoWidget</name>
    <message>
        <source>No period has been cut to download: press Cut, drag over the period on the time line, then press Down.</source>
        <translation>尚未剪辑要下载的时段：请点击“剪辑”，在时间轴上拖选时段，再点击“下载”。</translation>
    </message>
    <message>
        <source>Org Tree</source>
        <translation>组织树</translation>
    </message>
    <message>
        <source>View Tree</source>
        <translation>视图树</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>开始时间:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>结束时间:</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪辑</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Senior Search</source>
        <translation>高级搜索</translation>
    </message>
    <message>
        <source>Event Search:</source>
        <translation>事件搜索:</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>alarm video</source>
        <translation>报警录像</translation>
    </message>
    <message>
        <source>motion detect</source>
        <translation>移动侦测</translation>
    </message>
    <message>
        <source>out alarm</source>
        <translation>外部报警</translation>
    </message>
    <message>
        <source>ATM Search:</source>
        <translation>ATM搜索:</translation>
    </message>
    <message>
        <source>Cash</source>
        <translation>现金</translation>
    </message>
    <message>
        <source>Intell Search:</source>
        <translation>智能搜索:</translation>
    </message>
    <message>
        <source>Intell</source>
        <translation>智能</translation>
    </message>
    <message>
        <source>rule1</source>
        <translation>规则1</translation>
    </message>
    <message>
        <source>rule2</source>
        <translation>规则2</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>卡号</translation>
    </message>
    <message>
        <source>Time is not a valid time!</source>
        <translation>时间无效！</translation>
    </message>
    <message>
        <source>Unsupport great than 36 channels!</source>
        <translation>不支持超过36个通道！</translation>
    </message>
    <message>
        <source>Select channel,please!</source>
        <translation>请选择通道！</translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation>结束时间必须晚于开始时间！</translation>
    </message>
    <message>
        <source>Time between start and stop must less than 10 days!</source>
        <translation>开始与结束时间之间必须少于10天！</translation>
    </message>
    <message>
        <source>Card can&apos;t be empty!</source>
        <translation>卡号不能为空！</translation>
    </message>
    <message>
        <source>Select view,please!</source>
        <translation>请选择视图！</translation>
    </message>
    <message>
        <source>End time must be greater than start time!!</source>
        <translation>结束时间必须晚于开始时间！！</translation>
    </message>
    <message>
        <source>CutOk</source>
        <translation>剪辑完成</translation>
    </message>
    <message>
        <source>you have not the download right!</source>
        <translation>您没有下载权限！</translation>
    </message>
</context>
<context>
    <name>DisarmSetBarBack</name>
    <message>
        <source>It has reached the threshold!</source>
        <translation>已达到上限！</translation>
    </message>
</context>
<context>
    <name>DisarmSetWidget</name>
    <message>
        <source>Mon.</source>
        <translation>周一</translation>
    </message>
    <message>
        <source>Tues.</source>
        <translation>周二</translation>
    </message>
    <message>
        <source>Wed.</source>
        <translation>周三</translation>
    </message>
    <message>
        <source>Thur.</source>
        <translation>周四</translation>
    </message>
    <message>
        <source>Fri.</source>
        <translation>周五</translation>
    </message>
    <message>
        <source>Sat.</source>
        <translation>周六</translation>
    </message>
    <message>
        <source>Sun.</source>
        <translation>周日</translation>
    </message>
</context>
<context>
    <name>DownOperatorWidget</name>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
</context>
<context>
    <name>DownloadDetailWidget</name>
    <message>
        <source>download progress:</source>
        <translation>下载进度:</translation>
    </message>
    <message>
        <source>start all</source>
        <translation>全部开始</translation>
    </message>
    <message>
        <source>cancel all</source>
        <translation>全部取消</translation>
    </message>
</context>
<context>
    <name>DownloadFinishedWidget</name>
    <message>
        <source>complete downloaded</source>
        <translation>已完成下载</translation>
    </message>
    <message>
        <source>clean all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>downloaded %1</source>
        <translation>已下载 %1</translation>
    </message>
    <message>
        <source>channel not exists!</source>
        <translation>通道不存在！</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>已下载</translation>
    </message>
    <message>
        <source>Break off</source>
        <translation>已中断</translation>
    </message>
    <message>
        <source>Delete all downloaded records and their files?</source>
        <translation>删除所有下载记录及其文件？</translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation>文件不存在！</translation>
    </message>
</context>
<context>
    <name>DownloadProgressDialog</name>
    <message>
        <source>Please wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Saveas: %1</source>
        <translation>另存为: %1</translation>
    </message>
</context>
<context>
    <name>EMapEditWidget</name>
    <message>
        <source>Map Name:</source>
        <translation>地图名称:</translation>
    </message>
    <message>
        <source>Select Picture:</source>
        <translation>选择图片:</translation>
    </message>
    <message>
        <source>Describe:</source>
        <translation>描述:</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select a map</source>
        <translation>选择地图</translation>
    </message>
    <message>
        <source>Image Files(*.jpg *.bmp *.png)</source>
        <translation>图片文件(*.jpg *.bmp *.png)</translation>
    </message>
    <message>
        <source>Map can&apos;t be null!</source>
        <translation>地图不能为空！</translation>
    </message>
    <message>
        <source>Url can&apos;t be null!</source>
        <translation>图片路径不能为空！</translation>
    </message>
    <message>
        <source>Map name can&apos;t be null!</source>
        <translation>地图名称不能为空！</translation>
    </message>
    <message>
        <source>name is too long!</source>
        <translation>名称过长！</translation>
    </message>
    <message>
        <source>Pictures are not supported,please choose another!</source>
        <translation>不支持该图片，请选择其他图片！</translation>
    </message>
    <message>
        <source>The picture is larger than 64 megapixels,please choose another!</source>
        <translation>图片超过6400万像素，请选择其他图片！</translation>
    </message>
    <message>
        <source>Hot zone already exists!</source>
        <translation>热区已存在！</translation>
    </message>
    <message>
        <source>img save fail!</source>
        <translation>图片保存失败！</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>添加地图</translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation>编辑地图</translation>
    </message>
</context>
<context>
    <name>EMapGraphicsScene</name>
    <message>
        <source>Device exists already!</source>
        <translation>设备已存在！</translation>
    </message>
    <message>
        <source>The device could not be saved on this map!</source>
        <translation>无法在此地图上保存该设备！</translation>
    </message>
</context>
<context>
    <name>EMapGraphicsView</name>
    <message>
        <source>The map&apos;s picture is not shown. %1</source>
        <translation>地图图片未显示。%1</translation>
    </message>
    <message>
        <source>Add Map</source>
        <translation>添加地图</translation>
    </message>
    <message>
        <source>Image load fail!</source>
        <translation>图片加载失败！</translation>
    </message>
    <message>
        <source>The map could not be saved!</source>
        <translation>无法保存地图！</translation>
    </message>
    <message>
        <source>Delete this map,reallly?</source>
        <translation>确定删除此地图？</translation>
    </message>
    <message>
        <source>Please select a Hotzone!</source>
        <translation>请选择一个热区！</translation>
    </message>
    <message>
        <source>Delete hotzone,really?</source>
        <translation>确定删除热区？</translation>
    </message>
    <message>
        <source>Please select a Device!</source>
        <translation>请选择一个设备！</translation>
    </message>
    <message>
        <source>Delete Device,really?</source>
        <translation>确定删除设备？</translation>
    </message>
    <message>
        <source>Add hotzone</source>
        <translation>添加热区</translation>
    </message>
    <message>
        <source>Edit hotzone</source>
        <translation>编辑热区</translation>
    </message>
</context>
<context>
    <name>EMapMainWidget</name>
    <message>
        <source>View model</source>
        <translation>浏览模式</translation>
    </message>
    <message>
        <source>Edit model</source>
        <translation>编辑模式</translation>
    </message>
    <message>
        <source>Delete device</source>
        <translation>删除设备</translation>
    </message>
    <message>
        <source>Edit map</source>
        <translation>编辑地图</translation>
    </message>
    <message>
        <source>Delete map</source>
        <translation>删除地图</translation>
    </message>
    <message>
        <source>Add hotzone</source>
        <translation>添加热区</translation>
    </message>
    <message>
        <source>Edit hotzone</source>
        <translation>编辑热区</translation>
    </message>
    <message>
        <source>Delete hotzone</source>
        <translation>删除热区</translation>
    </message>
</context>
<context>
    <name>EnableRatingWidget</name>
    <message>
        <source>Enable Plan</source>
        <translation>启用预案</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>重要</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>确定要取消吗？</translation>
    </message>
</context>
<context>
    <name>EventCenterWidget</name>
    <message>
        <source>Event Center</source>
        <translation>事件中心</translation>
    </message>
    <message numerus="yes">
        <source>Alarms cannot be stored: %n alarm(s) held in memory only</source>
        <translation>
            <numerusform>报警无法存储：%n 条报警仅保存在内存中</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n alarm(s) dropped unstored</source>
        <translation>
            <numerusform>%n 条报警未存储即被丢弃</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EventDealwithMainWidget</name>
    <message>
        <source>Event Processing</source>
        <translation>事件处理</translation>
    </message>
</context>
<context>
    <name>EventDealwithWidget</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道:</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>设备:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型:</translation>
    </message>
    <message>
        <source>Details:</source>
        <translation>详情:</translation>
    </message>
    <message>
        <source>Person:</source>
        <translation>处理人:</translation>
    </message>
    <message>
        <source>Dispose Status:</source>
        <translation>处理状态:</translation>
    </message>
    <message>
        <source>Contact:</source>
        <translation>联系方式:</translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation>未接警</translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation>已接警</translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation>已处理</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>已忽略</translation>
    </message>
    <message>
        <source>Opinion:</source>
        <translation>处理意见:</translation>
    </message>
    <message>
        <source>person must be offered!</source>
        <translation>必须填写处理人！</translation>
    </message>
    <message>
        <source>Failed to save the disposal!</source>
        <translation>保存处理结果失败！</translation>
    </message>
</context>
<context>
    <name>EventDetailWidget</name>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>收藏</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间:</translation>
    </message>
    <message>
        <source>Channel:</source>
        <translation>通道:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>描述:</translation>
    </message>
    <message>
        <source>update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>handle</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Event is the highest level!</source>
        <translation>事件已是最高级别！</translation>
    </message>
    <message>
        <source>Event has been ignored!</source>
        <translation>事件已被忽略！</translation>
    </message>
</context>
<context>
    <name>EventExport</name>
    <message>
        <source>normal level</source>
        <translation>一般级别</translation>
    </message>
    <message>
        <source>important level</source>
        <translation>重要级别</translation>
    </message>
    <message>
        <source>alarm level</source>
        <translation>报警级别</translation>
    </message>
    <message>
        <source>notice level</source>
        <translation>提示级别</translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation>已接警</translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation>已处理</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>已忽略</translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation>未接警</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>级别</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
</context>
<context>
    <name>EventGradeWidget</name>
    <message>
        <source>alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>important</source>
        <translation>重要</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>notice</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>EventPlanManage</name>
    <message>
        <source>The event plan could not be deleted.</source>
        <translation>无法删除事件预案。</translation>
    </message>
    <message>
        <source>The event plan could not be saved.</source>
        <translation>无法保存事件预案。</translation>
    </message>
    <message>
        <source>The event plan no longer exists.</source>
        <translation>该事件预案已不存在。</translation>
    </message>
    <message>
        <source>No free id is left for a new row.</source>
        <translation>没有可用于新记录的编号。</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>无</translation>
    </message>
    <message>
        <source>General</source>
        <translation>通用</translation>
    </message>
    <message>
        <source>Video Loss</source>
        <translation>视频丢失</translation>
    </message>
    <message>
        <source>Motion Detect</source>
        <translation>移动侦测</translation>
    </message>
    <message>
        <source>Video Block</source>
        <translation>视频遮挡</translation>
    </message>
    <message>
        <source>Out Alarm</source>
        <translation>外部报警</translation>
    </message>
    <message>
        <source>Disk Full</source>
        <translation>磁盘满</translation>
    </message>
    <message>
        <source>Disk Error</source>
        <translation>磁盘错误</translation>
    </message>
    <message>
        <source>Device Offline</source>
        <translation>设备离线</translation>
    </message>
    <message>
        <source>ATM detect</source>
        <translation>ATM检测</translation>
    </message>
    <message>
        <source>ATM Paste</source>
        <translation>ATM贴条</translation>
    </message>
    <message>
        <source>ATM Face</source>
        <translation>ATM人脸</translation>
    </message>
    <message>
        <source>ATM Except Face</source>
        <translation>ATM异常人脸</translation>
    </message>
    <message>
        <source>ATM Enter</source>
        <translation>ATM进入</translation>
    </message>
    <message>
        <source>ATM Leave</source>
        <translation>ATM离开</translation>
    </message>
    <message>
        <source>ATM Long Time</source>
        <translation>ATM长时间逗留</translation>
    </message>
    <message>
        <source>ATM Except Keyboard</source>
        <translation>ATM键盘异常</translation>
    </message>
    <message>
        <source>ATM Except Card Region</source>
        <translation>ATM插卡区异常</translation>
    </message>
    <message>
        <source>ATM Except Shield</source>
        <translation>ATM防护罩异常</translation>
    </message>
    <message>
        <source>Multiple Facial</source>
        <translation>多人脸</translation>
    </message>
    <message>
        <source>Fake Keyboard</source>
        <translation>假键盘</translation>
    </message>
    <message>
        <source>Fake Cardreader</source>
        <translation>假读卡器</translation>
    </message>
    <message>
        <source>Phone Fraud</source>
        <translation>电话诈骗</translation>
    </message>
    <message>
        <source>Mako detect</source>
        <translation>Mako检测</translation>
    </message>
    <message>
        <source>Smash</source>
        <translation>打砸</translation>
    </message>
    <message>
        <source>Mako Lie Down</source>
        <translation>Mako倒地</translation>
    </message>
    <message>
        <source>Mako Baggage</source>
        <translation>Mako遗留物</translation>
    </message>
    <message>
        <source>Mako Gathering</source>
        <translation>Mako聚集</translation>
    </message>
    <message>
        <source>Mako Fighting</source>
        <translation>Mako打斗</translation>
    </message>
    <message>
        <source>Mako Hijacking</source>
        <translation>Mako劫持</translation>
    </message>
    <message>
        <source>Forceful Push</source>
        <translation>强行推搡</translation>
    </message>
    <message>
        <source>Flame Detection</source>
        <translation>火焰检测</translation>
    </message>
    <message>
        <source>QRM detect</source>
        <translation>QRM检测</translation>
    </message>
    <message>
        <source>QRM Trail</source>
        <translation>QRM尾随</translation>
    </message>
    <message>
        <source>QRM Baggage</source>
        <translation>QRM遗留物</translation>
    </message>
    <message>
        <source>QRM Lingering</source>
        <translation>QRM徘徊</translation>
    </message>
    <message>
        <source>QRM LieDown</source>
        <translation>QRM倒地</translation>
    </message>
    <message>
        <source>QRM Gathering</source>
        <translation>QRM聚集</translation>
    </message>
    <message>
        <source>QRM Active Invalid</source>
        <translation>QRM激活无效</translation>
    </message>
    <message>
        <source>QRM SUSTRAILING</source>
        <translation>QRM可疑尾随</translation>
    </message>
    <message>
        <source>QRM HIJACK</source>
        <translation>QRM劫持</translation>
    </message>
    <message>
        <source>QRM Human Number</source>
        <translation>QRM人数统计</translation>
    </message>
    <message>
        <source>QRM FIGHT</source>
        <translation>QRM打斗</translation>
    </message>
    <message>
        <source>Human Face</source>
        <translation>人脸</translation>
    </message>
    <message>
        <source>Face Unknown</source>
        <translation>未知人脸</translation>
    </message>
    <message>
        <source>Except Face</source>
        <translation>异常人脸</translation>
    </message>
    <message>
        <source>Face Known</source>
        <translation>已知人脸</translation>
    </message>
    <message>
        <source>LVT detect</source>
        <translation>LVT检测</translation>
    </message>
    <message>
        <source>LVT Cross Line</source>
        <translation>LVT越线</translation>
    </message>
    <message>
        <source>LVT Cross Twoline</source>
        <translation>LVT双越线</translation>
    </message>
    <message>
        <source>LVT Enter Area</source>
        <translation>LVT进入区域</translation>
    </message>
    <message>
        <source>LVT_WANDER</source>
        <translation>LVT徘徊</translation>
    </message>
    <message>
        <source>LVT Object Move</source>
        <translation>LVT物品移动</translation>
    </message>
    <message>
        <source>LVT LEGACY</source>
        <translation>LVT遗留物</translation>
    </message>
    <message>
        <source>LVT DENSITY</source>
        <translation>LVT密度</translation>
    </message>
    <message>
        <source>LVT TRAFFIC</source>
        <translation>LVT交通</translation>
    </message>
    <message>
        <source>LVT RETROGRADE</source>
        <translation>LVT逆行</translation>
    </message>
    <message>
        <source>LVT STANDINGPUNISH</source>
        <translation>LVT罚站</translation>
    </message>
    <message>
        <source>LVT DRESSCODE</source>
        <translation>LVT着装</translation>
    </message>
    <message>
        <source>VQD detect</source>
        <translation>VQD检测</translation>
    </message>
    <message>
        <source>VQD BLUR</source>
        <translation>VQD模糊</translation>
    </message>
    <message>
        <source>VQD COLOR</source>
        <translation>VQD偏色</translation>
    </message>
    <message>
        <source>VQD COVER</source>
        <translation>VQD遮挡</translation>
    </message>
    <message>
        <source>VQD SHIFT</source>
        <translation>VQD画面移位</translation>
    </message>
    <message>
        <source>VQD LOSS</source>
        <translation>VQD信号丢失</translation>
    </message>
    <message>
        <source>channel not exists!</source>
        <translation>通道不存在！</translation>
    </message>
</context>
<context>
    <name>EventPlayWidget</name>
    <message>
        <source>Capture</source>
        <translation>抓图</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Can&apos;t play while downloading!</source>
        <translation>下载时无法播放！</translation>
    </message>
    <message>
        <source>Playing at the other places, Force to start?</source>
        <translation>已在其他位置播放，是否强制开始？</translation>
    </message>
    <message>
        <source>Play record failed or have no record!</source>
        <translation>播放录像失败或没有录像！</translation>
    </message>
</context>
<context>
    <name>EventRecordvideoWidget</name>
    <message>
        <source>play record failed or have no record!</source>
        <translation>播放录像失败或没有录像！</translation>
    </message>
</context>
<context>
    <name>EventViewWidget</name>
    <message>
        <source>Total</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>重要</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>ExportConfigWidget</name>
    <message>
        <source>devices</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>groups</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>alarmsub</source>
        <translation>报警订阅</translation>
    </message>
    <message>
        <source>eventplan</source>
        <translation>事件预案</translation>
    </message>
    <message>
        <source>tvwall</source>
        <translation>电视墙</translation>
    </message>
    <message>
        <source>viewplan</source>
        <translation>预案视图</translation>
    </message>
    <message>
        <source>alarmevent</source>
        <translation>报警事件</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>路径:</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>选择...</translation>
    </message>
    <message>
        <source>import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>import config</source>
        <translation>导入配置</translation>
    </message>
    <message>
        <source>export config</source>
        <translation>导出配置</translation>
    </message>
    <message>
        <source>Select the config file!</source>
        <translation>请选择配置文件！</translation>
    </message>
    <message>
        <source>This version don&apos;t support old version config file!</source>
        <translation>此版本不支持旧版本的配置文件！</translation>
    </message>
    <message>
        <source>invalid config file!</source>
        <translation>配置文件无效！</translation>
    </message>
    <message>
        <source>Reading the file...</source>
        <translation>正在读取文件...</translation>
    </message>
    <message>
        <source>the path of config file is invalid!</source>
        <translation>配置文件路径无效！</translation>
    </message>
    <message>
        <source>select the type of export data!</source>
        <translation>请选择要导出的数据类型！</translation>
    </message>
    <message>
        <source>The archive holds the passwords of the devices. Keep it where only administrators can read it. Export?</source>
        <translation>该文件包含设备的密码，请存放在只有管理员可以读取的位置。是否导出？</translation>
    </message>
    <message>
        <source>export failed!</source>
        <translation>导出失败！</translation>
    </message>
    <message>
        <source>export successfully!</source>
        <translation>导出成功！</translation>
    </message>
    <message>
        <source>import failed!</source>
        <translation>导入失败！</translation>
    </message>
    <message>
        <source>select the type of import data!</source>
        <translation>请选择要导入的数据类型！</translation>
    </message>
    <message>
        <source>import will cover the old config and restart,continue?</source>
        <translation>导入将覆盖原有配置并重启程序，是否继续？</translation>
    </message>
    <message>
        <source>Give the name of a file ending in .cfg, such as backup.cfg.</source>
        <translation>请给出以 .cfg 结尾的文件名，例如 backup.cfg。</translation>
    </message>
    <message>
        <source>The path names a folder.</source>
        <translation>该路径是一个文件夹。</translation>
    </message>
    <message>
        <source>The disk of the chosen file is full (no space left on the device).
Free some space on it, or choose a file on another disk, and export again.</source>
        <translation>所选文件所在的磁盘已满（设备上没有剩余空间）。
请在该磁盘上清理出一些空间，或选择另一个磁盘上的文件，然后重新导出。</translation>
    </message>
    <message>
        <source>The disk of the temporary folder %1 is full (no space left on the device).
The stores are copied there before they are packed: free some space on it and export again.</source>
        <translation>临时文件夹 %1 所在的磁盘已满（设备上没有剩余空间）。
数据库在打包前会先复制到该处：请在该磁盘上清理出一些空间，然后重新导出。</translation>
    </message>
</context>
<context>
    <name>FaceAlarmPanel</name>
    <message>
        <source>Pause Receive</source>
        <translation>暂停接收</translation>
    </message>
</context>
<context>
    <name>FaceHistoryByCondition</name>
    <message>
        <source>Female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation>身份证</translation>
    </message>
    <message>
        <source>Passport</source>
        <translation>护照</translation>
    </message>
    <message>
        <source>Officers Card</source>
        <translation>军官证</translation>
    </message>
    <message>
        <source>Army Identity Card</source>
        <translation>士兵证</translation>
    </message>
    <message>
        <source>Without Glasses</source>
        <translation>不戴眼镜</translation>
    </message>
    <message>
        <source>Wear Glasses</source>
        <translation>戴眼镜</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄色</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>Without Mustache</source>
        <translation>无胡须</translation>
    </message>
    <message>
        <source>With Mustache</source>
        <translation>有胡须</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>年龄</translation>
    </message>
    <message>
        <source>ID Type</source>
        <translation>证件类型</translation>
    </message>
    <message>
        <source>ID Number</source>
        <translation>证件号码</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>眼镜</translation>
    </message>
    <message>
        <source>SkinColor</source>
        <translation>肤色</translation>
    </message>
    <message>
        <source>Mustache</source>
        <translation>胡须</translation>
    </message>
</context>
<context>
    <name>FaceHistoryByPicture</name>
    <message>
        <source>The picture cannot be handed to the device: check the Event Store Disk in the settings!</source>
        <translation>图片无法交给设备：请检查设置中的事件存储磁盘！</translation>
    </message>
</context>
<context>
    <name>FaceHistorySearch</name>
    <message>
        <source>History Search</source>
        <translation>历史查询</translation>
    </message>
</context>
<context>
    <name>FaceHorizonShow</name>
    <message>
        <source>Face Detection</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source>Add New Person</source>
        <translation>添加新人员</translation>
    </message>
    <message>
        <source>Library Supplement</source>
        <translation>补充到人脸库</translation>
    </message>
</context>
<context>
    <name>FaceLibraryConfig</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>FaceLibrary Information</source>
        <translation>人脸库信息</translation>
    </message>
    <message>
        <source>No device is selected,Please select again!</source>
        <translation>未选择设备，请重新选择！</translation>
    </message>
    <message>
        <source>The number of FaceLib can&apos;t greater than 32 !</source>
        <translation>人脸库数量不能超过32个！</translation>
    </message>
    <message>
        <source>Add FaceLib Failed!</source>
        <translation>添加人脸库失败！</translation>
    </message>
    <message>
        <source>No FaceLib is selected,please select again!</source>
        <translation>未选择人脸库，请重新选择！</translation>
    </message>
    <message>
        <source>Sure to delete selected FaceLib?</source>
        <translation>确定删除所选人脸库？</translation>
    </message>
    <message>
        <source>Sure to delete this FaceLib?</source>
        <translation>确定删除此人脸库？</translation>
    </message>
    <message>
        <source>Delete FaceLib Failed!</source>
        <translation>删除人脸库失败！</translation>
    </message>
    <message>
        <source>Modify FaceLib Failed!</source>
        <translation>修改人脸库失败！</translation>
    </message>
</context>
<context>
    <name>FaceLibraryInfoTable</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Face Library</source>
        <translation>人脸库</translation>
    </message>
    <message>
        <source>Person Total</source>
        <translation>人员总数</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
</context>
<context>
    <name>FaceLibraryManageRightTab</name>
    <message>
        <source>FaceLibrary Config</source>
        <translation>人脸库配置</translation>
    </message>
    <message>
        <source>PersonInfor Manage</source>
        <translation>人员信息管理</translation>
    </message>
    <message>
        <source>Get FaceLib Failed</source>
        <translation>获取人脸库失败</translation>
    </message>
</context>
<context>
    <name>FaceLibraryManageTreeWidget</name>
    <message>
        <source>Device list</source>
        <translation>设备列表</translation>
    </message>
</context>
<context>
    <name>FaceLibraryOperateButton</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
</context>
<context>
    <name>FaceMatchResult</name>
    <message>
        <source>Similarity</source>
        <translation>相似度</translation>
    </message>
    <message>
        <source>Stranger</source>
        <translation>陌生人</translation>
    </message>
    <message>
        <source>Stranger matched times</source>
        <translation>陌生人比对次数</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <source>Detect Time</source>
        <translation>检测时间</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>体温</translation>
    </message>
</context>
<context>
    <name>FaceText</name>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>女</translation>
    </message>
</context>
<context>
    <name>FaceTransportPage</name>
    <message>
        <source>The path has characters the device cannot take; choose another name!</source>
        <translation>路径中有设备不支持的字符，请换一个名称！</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Picture Name</source>
        <translation>图片名称</translation>
    </message>
    <message>
        <source>Subfolder Name</source>
        <translation>子文件夹名称</translation>
    </message>
    <message>
        <source>Target FaceLibrary:</source>
        <translation>目标人脸库:</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Batch Add Face</source>
        <translation>批量添加人脸</translation>
    </message>
    <message>
        <source>Naming Pattern</source>
        <translation>命名方式</translation>
    </message>
    <message>
        <source>Import Face Library</source>
        <translation>导入人脸库</translation>
    </message>
    <message>
        <source>Export Face Library</source>
        <translation>导出人脸库</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Chose FaceLib File</source>
        <translation>选择人脸库文件</translation>
    </message>
    <message>
        <source>Save FaceLib File</source>
        <translation>保存人脸库文件</translation>
    </message>
    <message>
        <source>Chose Folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>The path is too long!</source>
        <translation>路径过长！</translation>
    </message>
    <message>
        <source>Operate Failed!</source>
        <translation>操作失败！</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Batch Add Person Stopped! %1 of %2 pictures were added.</source>
        <translation>批量添加人员已停止！已添加 %1/%2 张图片。</translation>
    </message>
    <message>
        <source>Import Face Library Stopped! The persons read so far were added.</source>
        <translation>导入人脸库已停止！已读取的人员均已添加。</translation>
    </message>
    <message>
        <source>Export Face Library Stopped! No file was written.</source>
        <translation>导出人脸库已停止！未写入任何文件。</translation>
    </message>
    <message>
        <source>Import Face Library Failed!</source>
        <translation>导入人脸库失败！</translation>
    </message>
    <message>
        <source>Export Face Library Failed!</source>
        <translation>导出人脸库失败！</translation>
    </message>
    <message>
        <source>Batch Add Person Failed!</source>
        <translation>批量添加人员失败！</translation>
    </message>
    <message>
        <source>Import Face Library Succeed!</source>
        <translation>导入人脸库成功！</translation>
    </message>
    <message>
        <source>Export Face Library Succeed!</source>
        <translation>导出人脸库成功！</translation>
    </message>
    <message>
        <source>Batch Add Person Succeed!</source>
        <translation>批量添加人员成功！</translation>
    </message>
</context>
<context>
    <name>FaceVerticalShow</name>
    <message>
        <source>Match Results</source>
        <translation>比对结果</translation>
    </message>
</context>
<context>
    <name>FileConfigWidget</name>
    <message>
        <source>videoBlocked:</source>
        <translation>视频遮挡:</translation>
    </message>
    <message>
        <source>motionDeteced:</source>
        <translation>移动侦测:</translation>
    </message>
    <message>
        <source>videoLost:</source>
        <translation>视频丢失:</translation>
    </message>
    <message>
        <source>lineBreak:</source>
        <translation>越线:</translation>
    </message>
    <message>
        <source>zoneBreak:</source>
        <translation>区域入侵:</translation>
    </message>
    <message>
        <source>faceDetect</source>
        <translation>人脸检测</translation>
    </message>
    <message>
        <source>diskError:</source>
        <translation>磁盘错误:</translation>
    </message>
    <message>
        <source>outAlarm:</source>
        <translation>外部报警:</translation>
    </message>
    <message>
        <source>capturePath:</source>
        <translation>抓图路径:</translation>
    </message>
    <message>
        <source>recordPath:</source>
        <translation>录像路径:</translation>
    </message>
    <message>
        <source>downloadPath:</source>
        <translation>下载路径:</translation>
    </message>
    <message>
        <source>configPath:</source>
        <translation>配置路径:</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Audition</source>
        <translation>试听</translation>
    </message>
    <message>
        <source>Alarm Sound</source>
        <translation>报警声音</translation>
    </message>
    <message>
        <source>File KeepPath</source>
        <translation>文件保存路径</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Select a wav file!</source>
        <translation>请选择一个 wav 文件！</translation>
    </message>
    <message>
        <source>Select a directory</source>
        <translation>选择文件夹</translation>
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
    <name>FreeOpenWidget</name>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>binded %1 video sources</source>
        <translation>已绑定 %1 个视频源</translation>
    </message>
    <message>
        <source>Invalid tvwall data,checking please!</source>
        <translation>电视墙数据无效，请检查！</translation>
    </message>
    <message>
        <source>Unknow device!</source>
        <translation>未知设备！</translation>
    </message>
</context>
<context>
    <name>GateGuardWidget</name>
    <message>
        <source>Gate Guard</source>
        <translation>门禁</translation>
    </message>
    <message>
        <source>GateGuard Realtime</source>
        <translation>门禁实时</translation>
    </message>
    <message>
        <source>GateGuard Query</source>
        <translation>门禁查询</translation>
    </message>
</context>
<context>
    <name>GateManageRightWidget</name>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>By Condition</source>
        <translation>按条件</translation>
    </message>
    <message>
        <source>Search Type</source>
        <translation>查询类型</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>IC Number</source>
        <translation>IC卡号</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Batch Add</source>
        <translation>批量添加</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Current Page</source>
        <translation>当前页</translation>
    </message>
    <message>
        <source>Select items</source>
        <translation>所选项</translation>
    </message>
    <message>
        <source>No device is selected!Please select again!</source>
        <translation>未选择设备！请重新选择！</translation>
    </message>
    <message>
        <source>Search Failed!</source>
        <translation>查询失败！</translation>
    </message>
    <message>
        <source>Please fill in the search criteria!</source>
        <translation>请填写查询条件！</translation>
    </message>
    <message>
        <source>No such person!</source>
        <translation>没有此人员！</translation>
    </message>
    <message>
        <source>Sure to delete the current page person?</source>
        <translation>确定删除当前页的人员？</translation>
    </message>
    <message>
        <source>No person is selected,please select again!</source>
        <translation>未选择人员，请重新选择！</translation>
    </message>
    <message>
        <source>Sure to delete selected person?</source>
        <translation>确定删除所选人员？</translation>
    </message>
    <message>
        <source>Sure to delete all Person and Alarm?</source>
        <translation>确定删除全部人员和报警？</translation>
    </message>
    <message>
        <source>Sure to delete this Person?</source>
        <translation>确定删除此人员？</translation>
    </message>
    <message>
        <source>No person is to export!</source>
        <translation>没有可导出的人员！</translation>
    </message>
</context>
<context>
    <name>GatePersonTable</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>IC Number</source>
        <translation>IC卡号</translation>
    </message>
    <message>
        <source>Image Cnt</source>
        <translation>图片数</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
</context>
<context>
    <name>GateSearchRightWidget</name>
    <message>
        <source>Search Failed!</source>
        <translation>查询失败！</translation>
    </message>
    <message>
        <source>No Records!</source>
        <translation>没有记录！</translation>
    </message>
</context>
<context>
    <name>GroupManageTable</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Belong to the device</source>
        <translation>所属设备</translation>
    </message>
    <message>
        <source>Position Name</source>
        <translation>位置名称</translation>
    </message>
</context>
<context>
    <name>GroupSetWidget</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Group Set</source>
        <translation>分组设置</translation>
    </message>
    <message>
        <source>Group name: </source>
        <translation>分组名称: </translation>
    </message>
    <message>
        <source>Group_</source>
        <translation>分组_</translation>
    </message>
    <message>
        <source>The group name is empty!</source>
        <translation>分组名称为空！</translation>
    </message>
    <message>
        <source>Empty name!</source>
        <translation>名称为空！</translation>
    </message>
    <message>
        <source>The group name is repeated!</source>
        <translation>分组名称重复！</translation>
    </message>
    <message>
        <source>Failed to save the group!</source>
        <translation>保存分组失败！</translation>
    </message>
</context>
<context>
    <name>GroupView</name>
    <message>
        <source>Group</source>
        <translation>分组</translation>
    </message>
    <message>
        <source>Delete group, really?</source>
        <translation>确定删除分组？</translation>
    </message>
</context>
<context>
    <name>GuestEditWindow</name>
    <message>
        <source>Add Failed!</source>
        <translation>添加失败！</translation>
    </message>
    <message>
        <source>Add Guest</source>
        <translation>添加访客</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>姓名:</translation>
    </message>
    <message>
        <source>Gender:</source>
        <translation>性别:</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>Organization:</source>
        <translation>组织:</translation>
    </message>
    <message>
        <source>Please Select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>Cred:</source>
        <translation>证件:</translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation>身份证</translation>
    </message>
    <message>
        <source>Passport</source>
        <translation>护照</translation>
    </message>
    <message>
        <source>Driver&apos;s license</source>
        <translation>驾驶证</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>号码:</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>单位:</translation>
    </message>
    <message>
        <source>Picinfo:</source>
        <translation>照片:</translation>
    </message>
    <message>
        <source>Click to choose a picture file</source>
        <translation>点击选择图片文件</translation>
    </message>
    <message>
        <source>Take Pic</source>
        <translation>拍照</translation>
    </message>
    <message>
        <source>Take Pic Again</source>
        <translation>重新拍照</translation>
    </message>
    <message>
        <source>Save and Continue</source>
        <translation>保存并继续</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Black Person</source>
        <translation>黑名单人员</translation>
    </message>
    <message>
        <source>recing</source>
        <translation>识别中</translation>
    </message>
    <message>
        <source>picture load fail!</source>
        <translation>图片加载失败！</translation>
    </message>
    <message>
        <source>Recognition Successfull!</source>
        <translation>识别成功！</translation>
    </message>
    <message>
        <source>Chose Picture</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>Pictures (*.jpg *.jpeg *.png *.bmp)</source>
        <translation>图片 (*.jpg *.jpeg *.png *.bmp)</translation>
    </message>
    <message>
        <source>Feature extraction failed!</source>
        <translation>特征提取失败！</translation>
    </message>
    <message>
        <source>Name is too long!</source>
        <translation>名称过长！</translation>
    </message>
    <message>
        <source>Number is too long!</source>
        <translation>号码过长！</translation>
    </message>
    <message>
        <source>Unit is too long!</source>
        <translation>单位过长！</translation>
    </message>
    <message>
        <source>Add Successfull!</source>
        <translation>添加成功！</translation>
    </message>
    <message>
        <source>Fill in the fields marked *: %1</source>
        <translation>请填写带 * 的项：%1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>No organisation yet: on the Profile page, right-click the empty part of the Organization panel and choose &quot;Add Group&quot;.</source>
        <translation>尚无组织：请在人员档案页组织栏的空白处右键单击，选择“添加组”。</translation>
    </message>
</context>
<context>
    <name>GuestInfoWindow</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>组织</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>姓名:</translation>
    </message>
    <message>
        <source>Gender:</source>
        <translation>性别:</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>证件号:</translation>
    </message>
    <message>
        <source>Advanced Search</source>
        <translation>高级搜索</translation>
    </message>
</context>
<context>
    <name>GuestTable</name>
    <message>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>证件号</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Look Pic</source>
        <translation>查看图片</translation>
    </message>
    <message>
        <source>No select!</source>
        <translation>未选择！</translation>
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
    <name>HasManageDeviceWidget</name>
    <message>
        <source>Add Device</source>
        <translation>添加设备</translation>
    </message>
    <message>
        <source>Del Device</source>
        <translation>删除设备</translation>
    </message>
    <message>
        <source>Managed Devices</source>
        <translation>已管理设备</translation>
    </message>
    <message>
        <source>search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation>关键字不能为空！</translation>
    </message>
    <message>
        <source>No match record!</source>
        <translation>没有匹配的记录！</translation>
    </message>
</context>
<context>
    <name>HaveChosenPointTable</name>
    <message>
        <source>Selected</source>
        <translation>已选择</translation>
    </message>
    <message>
        <source>More than 12!</source>
        <translation>超过12个！</translation>
    </message>
    <message>
        <source>Please select an event type!</source>
        <translation>请选择事件类型！</translation>
    </message>
    <message>
        <source>Channel already exists!</source>
        <translation>通道已存在！</translation>
    </message>
    <message>
        <source>Please set an event type first!</source>
        <translation>请先设置事件类型！</translation>
    </message>
    <message>
        <source>Please select some channel!</source>
        <translation>请选择通道！</translation>
    </message>
</context>
<context>
    <name>HistoryWidget</name>
    <message>
        <source>Select an item, please!</source>
        <translation>请选择一项！</translation>
    </message>
    <message>
        <source>Delete it, really?</source>
        <translation>确定删除？</translation>
    </message>
    <message>
        <source>no item, retry later!</source>
        <translation>没有记录，请稍后重试！</translation>
    </message>
    <message>
        <source>Clear all histories, really?</source>
        <translation>确定清除所有历史记录？</translation>
    </message>
    <message>
        <source>delete item</source>
        <translation>删除该项</translation>
    </message>
    <message>
        <source>delete all items</source>
        <translation>删除全部</translation>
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
    <name>LeftEventListWidget</name>
    <message>
        <source>Notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>重要</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation>已处理</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>已忽略</translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation>已接警</translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation>未接警</translation>
    </message>
    <message>
        <source>No</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>类别</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Dispose Status</source>
        <translation>处理状态</translation>
    </message>
    <message>
        <source>Opinion</source>
        <translation>处理意见</translation>
    </message>
    <message>
        <source>Favorite</source>
        <translation>收藏</translation>
    </message>
    <message>
        <source>no records</source>
        <translation>无记录</translation>
    </message>
    <message>
        <source>page %1 of %2, total %3</source>
        <translation>第 %1/%2 页，共 %3 条</translation>
    </message>
    <message>
        <source>Invalid page number!</source>
        <translation>页码无效！</translation>
    </message>
    <message>
        <source>%1 event(s) shown for handling</source>
        <translation>显示待处理事件 %1 条</translation>
    </message>
</context>
<context>
    <name>LeftLogListWidget</name>
    <message>
        <source>No</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>User Login</source>
        <translation>用户登录</translation>
    </message>
    <message>
        <source>User Logout</source>
        <translation>用户注销</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>关闭程序</translation>
    </message>
    <message>
        <source>Video Download</source>
        <translation>录像下载</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>云台控制</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>no records</source>
        <translation>无记录</translation>
    </message>
    <message>
        <source>page %1 of %2, total %3</source>
        <translation>第 %1/%2 页，共 %3 条</translation>
    </message>
    <message>
        <source>Invalid page number!</source>
        <translation>页码无效！</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Log detail</source>
        <translation>日志详情</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Manual Release</source>
        <translation>手动放行</translation>
    </message>
</context>
<context>
    <name>LeftTopNameWidget</name>
    <message>
        <source>channel</source>
        <translation>通道</translation>
    </message>
</context>
<context>
    <name>LeftWindowWidget</name>
    <message>
        <source>channel not exists!</source>
        <translation>通道不存在！</translation>
    </message>
    <message>
        <source>window</source>
        <translation>窗口</translation>
    </message>
</context>
<context>
    <name>LibrarySupplementPage</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Library Supplement</source>
        <translation>补充到人脸库</translation>
    </message>
    <message>
        <source>FaceLib</source>
        <translation>人脸库</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>年龄</translation>
    </message>
    <message>
        <source>ID Type</source>
        <translation>证件类型</translation>
    </message>
    <message>
        <source>ID Number</source>
        <translation>证件号码</translation>
    </message>
    <message>
        <source>Get FaceLib Failed</source>
        <translation>获取人脸库失败</translation>
    </message>
    <message>
        <source>Chose a position below to add this picture</source>
        <translation>请在下方选择一个位置添加此图片</translation>
    </message>
    <message>
        <source>No Person In this FaceLib!</source>
        <translation>此人脸库中没有人员！</translation>
    </message>
    <message>
        <source>Delete Face Image Failed!</source>
        <translation>删除人脸图片失败！</translation>
    </message>
    <message>
        <source>Add Face Image Failed!</source>
        <translation>添加人脸图片失败！</translation>
    </message>
</context>
<context>
    <name>LinkPtzWidget</name>
    <message>
        <source>PTZ Link</source>
        <translation>云台联动</translation>
    </message>
</context>
<context>
    <name>LinkageSetTable</name>
    <message>
        <source>LinkChannel</source>
        <translation>联动通道</translation>
    </message>
    <message>
        <source>Live</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
</context>
<context>
    <name>LinkageSetTableWidget</name>
    <message>
        <source>Enable Record</source>
        <translation>启用录像</translation>
    </message>
</context>
<context>
    <name>LinkageSetWidget</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Link Channel</source>
        <translation>联动通道</translation>
    </message>
    <message>
        <source>Push Slave</source>
        <translation>推送分站</translation>
    </message>
    <message>
        <source>LinkTvwall</source>
        <translation>联动电视墙</translation>
    </message>
    <message>
        <source>More than 16!</source>
        <translation>超过16个！</translation>
    </message>
</context>
<context>
    <name>LocalInfoWidget</name>
    <message>
        <source>No find any local file!!!</source>
        <translation>没有找到任何本地文件！！！</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Select a record,please!</source>
        <translation>请选择一条记录！</translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>Save video</source>
        <translation>保存录像</translation>
    </message>
    <message>
        <source>Save picture</source>
        <translation>保存图片</translation>
    </message>
</context>
<context>
    <name>LocalTableWidget</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Size(KB)</source>
        <translation>大小(KB)</translation>
    </message>
</context>
<context>
    <name>LocalVideoWidget</name>
    <message>
        <source>Org Tree</source>
        <translation>组织树</translation>
    </message>
    <message>
        <source>View List</source>
        <translation>视图列表</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Begin Time:</source>
        <translation>开始时间:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>结束时间:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Select channel,please!</source>
        <translation>请选择通道！</translation>
    </message>
    <message>
        <source>Setup time,please!</source>
        <translation>请设置时间！</translation>
    </message>
    <message>
        <source>Time is not a valid time!</source>
        <translation>时间无效！</translation>
    </message>
    <message>
        <source>End time must be greater than start time!</source>
        <translation>结束时间必须晚于开始时间！</translation>
    </message>
</context>
<context>
    <name>LocusOperatorWidget</name>
    <message>
        <source>run locus</source>
        <translation>运行轨迹</translation>
    </message>
    <message>
        <source>stop locus</source>
        <translation>停止轨迹</translation>
    </message>
    <message>
        <source>delete locus</source>
        <translation>删除轨迹</translation>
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
        <source>Preparing live video...</source>
        <translation>正在准备实时视频...</translation>
    </message>
    <message>
        <source>Opening the main window...</source>
        <translation>正在打开主窗口...</translation>
    </message>
    <message>
        <source>Preparing the event center...</source>
        <translation>正在准备事件中心...</translation>
    </message>
    <message>
        <source>Preparing face match...</source>
        <translation>正在准备人脸比对...</translation>
    </message>
    <message>
        <source>Preparing gate guard...</source>
        <translation>正在准备门禁...</translation>
    </message>
    <message>
        <source>Preparing the e-map...</source>
        <translation>正在准备电子地图...</translation>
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
    <name>ManageDeviceTable</name>
    <message>
        <source>Online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>Offline/Wrong Passwd</source>
        <translation>离线/密码错误</translation>
    </message>
    <message>
        <source>Offline/Timeout</source>
        <translation>离线/超时</translation>
    </message>
    <message>
        <source>Offline/Device is locked</source>
        <translation>离线/设备已锁定</translation>
    </message>
    <message>
        <source>Offline/Join the blacklist</source>
        <translation>离线/已加入黑名单</translation>
    </message>
    <message>
        <source>Offline/System Busy</source>
        <translation>离线/系统忙</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>encoder</source>
        <translation>编码器</translation>
    </message>
    <message>
        <source>Facematch Box</source>
        <translation>人脸比对盒</translation>
    </message>
    <message>
        <source>Gate Guard</source>
        <translation>门禁</translation>
    </message>
    <message>
        <source>Please close the Planview first!</source>
        <translation>请先关闭预案视图！</translation>
    </message>
    <message>
        <source>Please close the Planevent first!</source>
        <translation>请先关闭事件预案！</translation>
    </message>
    <message>
        <source>No device is selected,please select again !</source>
        <translation>未选择设备，请重新选择！</translation>
    </message>
    <message>
        <source>Delete Selected Devices?</source>
        <translation>删除所选设备？</translation>
    </message>
    <message>
        <source>delete it,really?</source>
        <translation>确定删除？</translation>
    </message>
    <message>
        <source>device is offline!</source>
        <translation>设备离线！</translation>
    </message>
    <message>
        <source>No support!</source>
        <translation>不支持！</translation>
    </message>
</context>
<context>
    <name>MatchResultWidget</name>
    <message>
        <source>Match result:</source>
        <translation>比对结果:</translation>
    </message>
</context>
<context>
    <name>ModifyCruisePoint</name>
    <message>
        <source>Name: </source>
        <translation>名称: </translation>
    </message>
    <message>
        <source>Time: </source>
        <translation>时间: </translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MonitorWidget</name>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>PTZ</source>
        <translation>云台</translation>
    </message>
</context>
<context>
    <name>MyHeadViewLabel</name>
    <message>
        <source>count</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>view</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>start time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>stop time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>task %1</source>
        <translation>任务 %1</translation>
    </message>
</context>
<context>
    <name>NameCharacters</name>
    <message>
        <source>A name may hold letters, digits, spaces and other marks, but none of these: %1</source>
        <translation>名称可以包含字母、数字、空格和其他符号，但不能包含以下字符：%1</translation>
    </message>
</context>
<context>
    <name>NVDConfigWidget</name>
    <message>
        <source>device config</source>
        <translation>设备配置</translation>
    </message>
    <message>
        <source>online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>managed</source>
        <translation>已管理</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>net error, time out!</source>
        <translation>网络错误，超时！</translation>
    </message>
    <message>
        <source>user or pass invalid</source>
        <translation>用户名或密码无效</translation>
    </message>
    <message>
        <source>not nvd device!</source>
        <translation>不是NVD设备！</translation>
    </message>
    <message>
        <source>node exists!</source>
        <translation>节点已存在！</translation>
    </message>
    <message>
        <source>added by other!</source>
        <translation>已被其他客户端添加！</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>add failed!</source>
        <translation>添加失败！</translation>
    </message>
    <message>
        <source>user or pass invalid!</source>
        <translation>用户名或密码无效！</translation>
    </message>
    <message>
        <source>locked!</source>
        <translation>已锁定！</translation>
    </message>
    <message>
        <source>UnManaged</source>
        <translation>未管理</translation>
    </message>
    <message>
        <source>node account</source>
        <translation>节点账号</translation>
    </message>
</context>
<context>
    <name>NVDOperatorWidget</name>
    <message>
        <source>modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>link</source>
        <translation>关联</translation>
    </message>
    <message>
        <source>unlink</source>
        <translation>取消关联</translation>
    </message>
</context>
<context>
    <name>NodeAccountDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>node account</source>
        <translation>节点账号</translation>
    </message>
    <message>
        <source>The decoder nodes have no account yet. Enter the account they are linked with.</source>
        <translation>解码器节点还没有账号。请输入关联它们所用的账号。</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>用户:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>The account the decoder nodes are linked with from now on.</source>
        <translation>此后关联解码节点所用的账号。</translation>
    </message>
</context>
<context>
    <name>OnlineDeviceTable</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>not a master, force to add?</source>
        <translation>不是主设备，是否强制添加？</translation>
    </message>
    <message>
        <source>These devices could not be saved: the device store cannot be written.</source>
        <translation>无法保存这些设备：设备库无法写入。</translation>
    </message>
    <message>
        <source>No device is selected,please select again !</source>
        <translation>未选择设备，请重新选择！</translation>
    </message>
    <message>
        <source>There has a same device has been added, please select again !</source>
        <translation>已添加过相同的设备，请重新选择！</translation>
    </message>
</context>
<context>
    <name>OnlineDeviceWidget</name>
    <message>
        <source>Add Selected</source>
        <translation>添加所选</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Online device</source>
        <translation>在线设备</translation>
    </message>
    <message>
        <source>Default Account</source>
        <translation>默认账号</translation>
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
    <name>OperatorToolwidget</name>
    <message>
        <source>prev day</source>
        <translation>前一天</translation>
    </message>
    <message>
        <source>next day</source>
        <translation>后一天</translation>
    </message>
    <message>
        <source>ShiftLeft</source>
        <translation>左移</translation>
    </message>
    <message>
        <source>ShiftRight</source>
        <translation>右移</translation>
    </message>
    <message>
        <source>ZoomIn</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>ZoomOut</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
</context>
<context>
    <name>OrgTree</name>
    <message>
        <source>Name is too long!</source>
        <translation>名称过长！</translation>
    </message>
    <message>
        <source>No more organizations can be added!</source>
        <translation>不能再添加组织！</translation>
    </message>
    <message>
        <source>Add failed!</source>
        <translation>添加失败！</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>删除？</translation>
    </message>
    <message>
        <source>Add Child Group</source>
        <translation>添加子组</translation>
    </message>
    <message>
        <source>Del Group</source>
        <translation>删除组</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>添加组</translation>
    </message>
</context>
<context>
    <name>OutsidePicture</name>
    <message>
        <source>The picture is too large: it has more than 64 megapixels.</source>
        <translation>图片过大：超过6400万像素。</translation>
    </message>
    <message>
        <source>The picture takes too long to read.</source>
        <translation>图片读取时间过长。</translation>
    </message>
    <message>
        <source>The picture takes too much memory to read.</source>
        <translation>图片读取所需内存过多。</translation>
    </message>
    <message>
        <source>The file is too large: at most %1 MB are read, %2 MB of a BMP.</source>
        <translation>文件过大：最多读取%1 MB，BMP 文件最多%2 MB。</translation>
    </message>
    <message>
        <source>The picture is not whole: the file is cut short or damaged.</source>
        <translation>图片不完整：文件被截断或已损坏。</translation>
    </message>
    <message>
        <source>The file is not a JPEG, PNG or BMP picture.</source>
        <translation>该文件不是JPEG、PNG或BMP图片。</translation>
    </message>
</context>
<context>
    <name>PageBar</name>
    <message>
        <source>No Records</source>
        <translation>无记录</translation>
    </message>
    <message>
        <source>First Page</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>Prev Page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Last Page</source>
        <translation>末页</translation>
    </message>
    <message>
        <source>Per Page</source>
        <translation>每页</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>条</translation>
    </message>
    <message>
        <source>page %1 of %2, total %3</source>
        <translation>第 %1/%2 页，共 %3 条</translation>
    </message>
    <message>
        <source>Invalid page number!</source>
        <translation>页码无效！</translation>
    </message>
    <message>
        <source>Invalid number!</source>
        <translation>数字无效！</translation>
    </message>
</context>
<context>
    <name>PagedListWidget</name>
    <message>
        <source>Export Page</source>
        <translation>导出本页</translation>
    </message>
    <message>
        <source>Export All</source>
        <translation>全部导出</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Save Excel Files (*.xlsx)</source>
        <translation>Excel 文件 (*.xlsx)</translation>
    </message>
    <message>
        <source>Succeed to export!</source>
        <translation>导出成功！</translation>
    </message>
    <message>
        <source>Failed to export: %1</source>
        <translation>导出失败: %1</translation>
    </message>
</context>
<context>
    <name>PasswordConfirmDialog</name>
    <message>
        <source>Confirm password</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <source>Enter your password to continue:</source>
        <translation>请输入您的密码以继续:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The password is wrong!</source>
        <translation>密码错误！</translation>
    </message>
</context>
<context>
    <name>PermissionConfigWidget</name>
    <message>
        <source>Permission Config</source>
        <translation>权限配置</translation>
    </message>
    <message>
        <source>The original settings are overwritten each time!</source>
        <translation>每次设置都会覆盖原有设置！</translation>
    </message>
    <message>
        <source>Whole Day</source>
        <translation>全天</translation>
    </message>
    <message>
        <source>Time Quantum</source>
        <translation>时间段</translation>
    </message>
    <message>
        <source>Period1:</source>
        <translation>时段1:</translation>
    </message>
    <message>
        <source>Period2:</source>
        <translation>时段2:</translation>
    </message>
    <message>
        <source>Period3:</source>
        <translation>时段3:</translation>
    </message>
    <message>
        <source>Whole Person</source>
        <translation>全部人员</translation>
    </message>
    <message>
        <source>Indate</source>
        <translation>有效期</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The start time can&apos;t be greater than the end time!</source>
        <translation>开始时间不能晚于结束时间！</translation>
    </message>
    <message>
        <source>Please fill in the valid time period!</source>
        <translation>请填写有效的时间段！</translation>
    </message>
    <message>
        <source>Time periods can&apos;t intersect!</source>
        <translation>时间段不能重叠！</translation>
    </message>
    <message>
        <source>Save Failed!</source>
        <translation>保存失败！</translation>
    </message>
</context>
<context>
    <name>PermissionTree</name>
    <message>
        <source>MenuRight</source>
        <translation>菜单权限</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>录像回放</translation>
    </message>
    <message>
        <source>AlarmManage</source>
        <translation>报警管理</translation>
    </message>
    <message>
        <source>LogSearch</source>
        <translation>日志查询</translation>
    </message>
    <message>
        <source>Emap</source>
        <translation>电子地图</translation>
    </message>
    <message>
        <source>DeviceConfig</source>
        <translation>设备配置</translation>
    </message>
    <message>
        <source>PlanConfig</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>UserManage</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>VideoDownload</source>
        <translation>录像下载</translation>
    </message>
    <message>
        <source>please select a role!</source>
        <translation>请选择一个角色！</translation>
    </message>
    <message>
        <source>user&apos;s rights can&apos;t greater than the role&apos;s!</source>
        <translation>用户的权限不能超过角色的权限！</translation>
    </message>
</context>
<context>
    <name>PersonInfoTable</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>年龄</translation>
    </message>
    <message>
        <source>ID Type</source>
        <translation>证件类型</translation>
    </message>
    <message>
        <source>ID Number</source>
        <translation>证件号码</translation>
    </message>
    <message>
        <source>Image Cnt</source>
        <translation>图片数</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
</context>
<context>
    <name>PersonInformationManage</name>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Batch Add</source>
        <translation>批量添加</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>ID Card</source>
        <translation>身份证</translation>
    </message>
    <message>
        <source>Passport</source>
        <translation>护照</translation>
    </message>
    <message>
        <source>Officers Card</source>
        <translation>军官证</translation>
    </message>
    <message>
        <source>Army Identity Card</source>
        <translation>士兵证</translation>
    </message>
    <message>
        <source>Face Library</source>
        <translation>人脸库</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>年龄</translation>
    </message>
    <message>
        <source>ID Type</source>
        <translation>证件类型</translation>
    </message>
    <message>
        <source>ID Number</source>
        <translation>证件号码</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>共</translation>
    </message>
    <message>
        <source>People , </source>
        <translation>人， </translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>张图片</translation>
    </message>
    <message>
        <source>No FaceLib!Please add a FaceLib!</source>
        <translation>没有人脸库！请先添加人脸库！</translation>
    </message>
    <message>
        <source>No device is selected!Pleas select again!</source>
        <translation>未选择设备！请重新选择！</translation>
    </message>
    <message>
        <source>Age Range Invalid!</source>
        <translation>年龄范围无效！</translation>
    </message>
    <message>
        <source>Search Failed!</source>
        <translation>查询失败！</translation>
    </message>
    <message>
        <source>No device is selected,Pleas select again!</source>
        <translation>未选择设备，请重新选择！</translation>
    </message>
    <message>
        <source>No person is selected,please select again!</source>
        <translation>未选择人员，请重新选择！</translation>
    </message>
    <message>
        <source>Sure to delete selected person?</source>
        <translation>确定删除所选人员？</translation>
    </message>
    <message>
        <source>Sure to delete this Person?</source>
        <translation>确定删除此人员？</translation>
    </message>
</context>
<context>
    <name>PersonOperateButton</name>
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
    <name>PersonTransportWidget</name>
    <message>
        <source>%1 is not a whole picture and is not added!</source>
        <translation>%1 不是完整的图片，未添加！</translation>
    </message>
    <message>
        <source>%1 has more than 64 megapixels and is not added!</source>
        <translation>%1 超过6400万像素，未添加！</translation>
    </message>
    <message>
        <source>%1 takes too long to read and is not added!</source>
        <translation>%1 读取时间过长，未添加！</translation>
    </message>
    <message>
        <source>%1 takes too much memory to read and is not added!</source>
        <translation>%1 读取所需内存过多，未添加！</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MB and is not added!</source>
        <translation>%1 超过%2 MB，未添加！</translation>
    </message>
    <message>
        <source>Write directory failed!</source>
        <translation>写入文件夹失败！</translation>
    </message>
    <message>
        <source>Batch Add Person</source>
        <translation>批量添加人员</translation>
    </message>
    <message>
        <source>Export Person</source>
        <translation>导出人员</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Picture Name</source>
        <translation>图片名称</translation>
    </message>
    <message>
        <source>Subfolder Name</source>
        <translation>子文件夹名称</translation>
    </message>
    <message>
        <source>Naming Pattern</source>
        <translation>命名方式</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Chose Folder</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Read directory failed!</source>
        <translation>读取文件夹失败！</translation>
    </message>
    <message>
        <source>Directory is empty!</source>
        <translation>文件夹为空！</translation>
    </message>
    <message>
        <source>Import finished</source>
        <translation>导入完成</translation>
    </message>
    <message>
        <source>Add Person Failed! Retry?</source>
        <translation>添加人员失败！是否重试？</translation>
    </message>
    <message>
        <source>Add Face Image Failed! Retry?</source>
        <translation>添加人脸图片失败！是否重试？</translation>
    </message>
    <message>
        <source>Export finished</source>
        <translation>导出完成</translation>
    </message>
    <message>
        <source>Download Face Image Failed! Retry?</source>
        <translation>下载人脸图片失败！是否重试？</translation>
    </message>
</context>
<context>
    <name>PersonalInfoWidget</name>
    <message>
        <source>Name:</source>
        <translation>姓名:</translation>
    </message>
    <message>
        <source>Sex:</source>
        <translation>性别:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>单位:</translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>Femal</source>
        <translation>女</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>身份证</translation>
    </message>
    <message>
        <source>Passport</source>
        <translation>护照</translation>
    </message>
    <message>
        <source>License</source>
        <translation>驾驶证</translation>
    </message>
</context>
<context>
    <name>Picwindow</name>
    <message>
        <source>Look Pic</source>
        <translation>查看图片</translation>
    </message>
</context>
<context>
    <name>PlanConfigCtrlBar</name>
    <message>
        <source>View Plan</source>
        <translation>预案视图</translation>
    </message>
    <message>
        <source>Event Plan</source>
        <translation>事件预案</translation>
    </message>
    <message>
        <source>AlarmSubscribe</source>
        <translation>报警订阅</translation>
    </message>
    <message>
        <source>TvWall Task</source>
        <translation>电视墙任务</translation>
    </message>
    <message>
        <source>Delete Selected</source>
        <translation>删除所选</translation>
    </message>
    <message>
        <source>New Plan</source>
        <translation>新建预案</translation>
    </message>
</context>
<context>
    <name>PlanConfigTable</name>
    <message>
        <source>Alarm</source>
        <translation>报警</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>重要</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Plan Name</source>
        <translation>预案名称</translation>
    </message>
    <message>
        <source>Event Level</source>
        <translation>事件级别</translation>
    </message>
    <message>
        <source>Off/On</source>
        <translation>关/开</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>User %1 delete the eventplanconfig(%2)!</source>
        <translation>用户 %1 删除了事件预案配置(%2)！</translation>
    </message>
    <message>
        <source>OK to delete this item?</source>
        <translation>确定删除此项？</translation>
    </message>
    <message>
        <source>Please select an event plan first!</source>
        <translation>请先选择一个事件预案！</translation>
    </message>
    <message>
        <source>Are you sure to delete the selected plan?</source>
        <translation>确定要删除所选预案吗？</translation>
    </message>
</context>
<context>
    <name>PlanConfigWidget</name>
    <message>
        <source>Plan Config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>View Plan_</source>
        <translation>预案视图_</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
</context>
<context>
    <name>PlanEventNavigation</name>
    <message>
        <source>Alarm Sources</source>
        <translation>报警源</translation>
    </message>
    <message>
        <source>Alarm Link</source>
        <translation>报警联动</translation>
    </message>
    <message>
        <source>Schedule&amp;Ratings</source>
        <translation>时间表与级别</translation>
    </message>
</context>
<context>
    <name>PlanEventSelectWidget</name>
    <message>
        <source>Plaese select event type!</source>
        <translation>请选择事件类型！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Event Type:</source>
        <translation>事件类型:</translation>
    </message>
    <message>
        <source>Please select</source>
        <translation>请选择</translation>
    </message>
</context>
<context>
    <name>PlanEventWidget</name>
    <message>
        <source>New Event Plan</source>
        <translation>新建事件预案</translation>
    </message>
    <message>
        <source>*Plan Name:</source>
        <translation>*预案名称:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>描述:</translation>
    </message>
    <message>
        <source>Null Name-</source>
        <translation>未命名-</translation>
    </message>
    <message>
        <source>The Event Plan name is empty,
 please input again !</source>
        <translation>事件预案名称为空，
请重新输入！</translation>
    </message>
    <message>
        <source>Event Plan name already exists!</source>
        <translation>事件预案名称已存在！</translation>
    </message>
    <message>
        <source>User %1 modify the eventplan config(%2)!</source>
        <translation>用户 %1 修改了事件预案配置(%2)！</translation>
    </message>
    <message>
        <source>User %1 add new eventplanconfig(%2)!</source>
        <translation>用户 %1 新增了事件预案配置(%2)！</translation>
    </message>
    <message>
        <source>Modify Event Plan</source>
        <translation>修改事件预案</translation>
    </message>
</context>
<context>
    <name>PlanTables</name>
    <message>
        <source>Channel %1 (not found)</source>
        <translation>通道 %1（未找到）</translation>
    </message>
    <message>
        <source>Enable Live</source>
        <translation>启用预览</translation>
    </message>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>确定要取消吗？</translation>
    </message>
</context>
<context>
    <name>PlanViewBar</name>
    <message>
        <source>New View Plan</source>
        <translation>新建预案视图</translation>
    </message>
    <message>
        <source>Plan Name:</source>
        <translation>预案名称:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>Modify View Plan</source>
        <translation>修改预案视图</translation>
    </message>
</context>
<context>
    <name>PlanViewCardWidget</name>
    <message>
        <source>View name</source>
        <translation>视图名称</translation>
    </message>
    <message>
        <source>The plan view could not be deleted.</source>
        <translation>无法删除预案视图。</translation>
    </message>
    <message>
        <source>User %1 delete the planview config(%2)!</source>
        <translation>用户 %1 删除了预案视图配置(%2)！</translation>
    </message>
</context>
<context>
    <name>PlanViewDatabase</name>
    <message>
        <source>The plan-view store is not open.</source>
        <translation>预案视图库未打开。</translation>
    </message>
    <message>
        <source>No free id is left for a new row.</source>
        <translation>没有可用于新记录的编号。</translation>
    </message>
</context>
<context>
    <name>PlanViewIcon</name>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Disenable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Delete the planview?</source>
        <translation>删除该预案视图？</translation>
    </message>
</context>
<context>
    <name>PlanViewSetRight</name>
    <message>
        <source>Org Tree</source>
        <translation>组织树</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>PlanViewSetWidget</name>
    <message>
        <source>Empty planview name</source>
        <translation>预案视图名称为空</translation>
    </message>
    <message>
        <source>The planview name is empty,
 please input again !</source>
        <translation>预案视图名称为空，
请重新输入！</translation>
    </message>
    <message>
        <source>Repeat planview name</source>
        <translation>预案视图名称重复</translation>
    </message>
    <message>
        <source>The planview name already exists,
 please input again !</source>
        <translation>预案视图名称已存在，
请重新输入！</translation>
    </message>
    <message>
        <source>Empty bind data</source>
        <translation>未绑定数据</translation>
    </message>
    <message>
        <source>The planview does not bind any data !</source>
        <translation>该预案视图未绑定任何数据！</translation>
    </message>
    <message>
        <source>Planview repeat</source>
        <translation>预案视图重复</translation>
    </message>
    <message>
        <source>This planview is repeated !</source>
        <translation>该预案视图重复！</translation>
    </message>
    <message>
        <source>User %1 add new planview config(%2)!</source>
        <translation>用户 %1 新增了预案视图配置(%2)！</translation>
    </message>
    <message>
        <source>The plan view no longer exists.</source>
        <translation>该预案视图已不存在。</translation>
    </message>
    <message>
        <source>User %1 modify the planview config(%2)!</source>
        <translation>用户 %1 修改了预案视图配置(%2)！</translation>
    </message>
    <message>
        <source>The plan view could not be saved.</source>
        <translation>无法保存预案视图。</translation>
    </message>
</context>
<context>
    <name>PlanViewTable</name>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Bound video resources</source>
        <translation>绑定的视频资源</translation>
    </message>
    <message>
        <source>Switching interval(s)</source>
        <translation>切换间隔(秒)</translation>
    </message>
    <message>
        <source>window</source>
        <translation>窗口</translation>
    </message>
</context>
<context>
    <name>PlayCtrlBar</name>
    <message>
        <source>stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>stepnext</source>
        <translation>单帧前进</translation>
    </message>
    <message>
        <source>speedsub</source>
        <translation>减速</translation>
    </message>
    <message>
        <source>speedadd</source>
        <translation>加速</translation>
    </message>
    <message>
        <source>sound</source>
        <translation>声音</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>PlayFileVideoWidget</name>
    <message>
        <source>File is not exists!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>Save video</source>
        <translation>保存录像</translation>
    </message>
</context>
<context>
    <name>PlayVideoWidget</name>
    <message>
        <source>Selceted zone is too small.</source>
        <translation>所选区域太小。</translation>
    </message>
</context>
<context>
    <name>PlaybackWidget</name>
    <message>
        <source>Device record</source>
        <translation>设备录像</translation>
    </message>
    <message>
        <source>Local record</source>
        <translation>本地录像</translation>
    </message>
    <message>
        <source>Channel has no records!</source>
        <translation>通道没有录像！</translation>
    </message>
    <message>
        <source>Please select a mark at first!</source>
        <translation>请先选择一个标记！</translation>
    </message>
    <message>
        <source>Device is offline already...</source>
        <translation>设备已离线...</translation>
    </message>
    <message>
        <source>Choose the file to display,please!</source>
        <translation>请选择要显示的文件！</translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>No records exist!</source>
        <translation>没有录像！</translation>
    </message>
    <message>
        <source>No synch target exists!</source>
        <translation>没有同步播放的对象！</translation>
    </message>
    <message>
        <source>Not playing yet...</source>
        <translation>尚未播放...</translation>
    </message>
    <message>
        <source>The device refused to play the recording back!</source>
        <translation>设备拒绝回放该录像！</translation>
    </message>
    <message>
        <source>The device did not finish the record search; what it found is shown.</source>
        <translation>设备未完成录像查询；已显示查到的部分。</translation>
    </message>
    <message>
        <source>No channels found!</source>
        <translation>未找到通道！</translation>
    </message>
</context>
<context>
    <name>PointPatroWidget</name>
    <message>
        <source>path%1</source>
        <translation>路径%1</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Start cruising</source>
        <translation>开始巡航</translation>
    </message>
    <message>
        <source>Stop cruising</source>
        <translation>停止巡航</translation>
    </message>
    <message>
        <source>The path </source>
        <translation>路径 </translation>
    </message>
    <message>
        <source> is cruising!</source>
        <translation> 正在巡航！</translation>
    </message>
    <message>
        <source>Preset point blank</source>
        <translation>预置点为空</translation>
    </message>
    <message>
        <source>This path does not add any preset points!</source>
        <translation>该路径未添加任何预置点！</translation>
    </message>
    <message>
        <source>Please select a Preset point first!</source>
        <translation>请先选择一个预置点！</translation>
    </message>
</context>
<context>
    <name>PointTable</name>
    <message>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation>事件类型</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
</context>
<context>
    <name>PoorCtrBar</name>
    <message>
        <source>free open window</source>
        <translation>自由开窗</translation>
    </message>
    <message>
        <source>sync scene</source>
        <translation>同步场景</translation>
    </message>
    <message>
        <source>save view</source>
        <translation>保存视图</translation>
    </message>
    <message>
        <source>Open Polling</source>
        <translation>开启轮巡</translation>
    </message>
    <message>
        <source>back to Live</source>
        <translation>返回预览</translation>
    </message>
    <message>
        <source>Clear Scenes</source>
        <translation>清除所有场景</translation>
    </message>
    <message>
        <source>Clear Scene</source>
        <translation>清除场景</translation>
    </message>
    <message>
        <source>Sub-station:</source>
        <translation>分站:</translation>
    </message>
    <message>
        <source>empty tvwall</source>
        <translation>清空电视墙</translation>
    </message>
    <message>
        <source>Stop Polling</source>
        <translation>停止轮巡</translation>
    </message>
</context>
<context>
    <name>Popwindow</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation>名称为空！</translation>
    </message>
</context>
<context>
    <name>PresetPointWidget</name>
    <message>
        <source>position to</source>
        <translation>转到</translation>
    </message>
    <message>
        <source>setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>pos to preset point</source>
        <translation>转到预置点</translation>
    </message>
    <message>
        <source>add preset point</source>
        <translation>添加预置点</translation>
    </message>
    <message>
        <source>The prepoint is empty!</source>
        <translation>预置点为空！</translation>
    </message>
    <message>
        <source>The prepoint name is repeat, please input again!</source>
        <translation>预置点名称重复，请重新输入！</translation>
    </message>
    <message>
        <source>no ptz selected!</source>
        <translation>未选择云台！</translation>
    </message>
    <message>
        <source>user %1 add new preSet point(%2)!</source>
        <translation>用户 %1 新增了预置点(%2)！</translation>
    </message>
    <message>
        <source>The prepoint can&apos;t be empty, please input again!</source>
        <translation>预置点不能为空，请重新输入！</translation>
    </message>
    <message>
        <source>The path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>is cruising!</source>
        <translation>正在巡航！</translation>
    </message>
    <message>
        <source>The preset point has been used and can not be deleted.</source>
        <translation>该预置点已被使用，无法删除。</translation>
    </message>
</context>
<context>
    <name>PreviewEventWidget</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Handle</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>(New Protocol)</source>
        <translation>（新协议）</translation>
    </message>
</context>
<context>
    <name>ProFileWidget</name>
    <message>
        <source>Profile</source>
        <translation>人员档案</translation>
    </message>
    <message>
        <source>Guest</source>
        <translation>访客</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑名单</translation>
    </message>
</context>
<context>
    <name>PtzBasicWidget</name>
    <message>
        <source>Aperture</source>
        <translation>光圈</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>聚焦</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>变倍</translation>
    </message>
    <message>
        <source>Step: </source>
        <translation>步长: </translation>
    </message>
</context>
<context>
    <name>PtzLineScanWidget</name>
    <message>
        <source>LeftBound</source>
        <translation>左边界</translation>
    </message>
    <message>
        <source>RightBound</source>
        <translation>右边界</translation>
    </message>
    <message>
        <source>StartScan</source>
        <translation>开始扫描</translation>
    </message>
    <message>
        <source>StopScan</source>
        <translation>停止扫描</translation>
    </message>
    <message>
        <source>not ptz selected!</source>
        <translation>未选择云台！</translation>
    </message>
</context>
<context>
    <name>PtzOperateWidget</name>
    <message>
        <source>preset point</source>
        <translation>预置点</translation>
    </message>
    <message>
        <source>point patrol</source>
        <translation>预置点巡航</translation>
    </message>
    <message>
        <source>linear scan</source>
        <translation>线性扫描</translation>
    </message>
    <message>
        <source>track locus</source>
        <translation>轨迹</translation>
    </message>
    <message>
        <source>mouse simulate</source>
        <translation>鼠标模拟</translation>
    </message>
    <message>
        <source>virtual mouse</source>
        <translation>虚拟鼠标</translation>
    </message>
    <message>
        <source>%1, channel %2</source>
        <translation>%1，通道 %2</translation>
    </message>
    <message>
        <source>Nothing to steer: open a camera, or click a window that shows live video.</source>
        <translation>无可控制的通道：请打开摄像机，或点击正在播放实时视频的窗口。</translation>
    </message>
    <message>
        <source>%1 shows no live video: open it in a window to steer it.</source>
        <translation>%1 没有实时视频：请在窗口中打开后再控制。</translation>
    </message>
    <message>
        <source>Steering: %1</source>
        <translation>正在控制：%1</translation>
    </message>
</context>
<context>
    <name>PushChannelTable</name>
    <message>
        <source>linkchannel</source>
        <translation>联动通道</translation>
    </message>
    <message>
        <source>live</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>alarm push</source>
        <translation>报警推送</translation>
    </message>
    <message>
        <source>operator</source>
        <translation>操作</translation>
    </message>
</context>
<context>
    <name>PushDetails</name>
    <message>
        <source>Event Plan:</source>
        <translation>事件预案:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间:</translation>
    </message>
    <message>
        <source>Alarm Channel:</source>
        <translation>报警通道:</translation>
    </message>
    <message>
        <source>Event Type:</source>
        <translation>事件类型:</translation>
    </message>
    <message>
        <source>Event Description:</source>
        <translation>事件描述:</translation>
    </message>
    <message>
        <source>Event Details</source>
        <translation>事件详情</translation>
    </message>
</context>
<context>
    <name>PushVideoWindow</name>
    <message>
        <source>Alarm Link</source>
        <translation>报警联动</translation>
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
    <name>QueryDetail</name>
    <message>
        <source>Person Detail</source>
        <translation>人员详情</translation>
    </message>
    <message>
        <source>Person Name: </source>
        <translation>人员姓名: </translation>
    </message>
    <message>
        <source>IC Number: </source>
        <translation>IC卡号: </translation>
    </message>
</context>
<context>
    <name>QueryRecordWidget</name>
    <message>
        <source>Playback</source>
        <translation>录像回放</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
</context>
<context>
    <name>QueryTable</name>
    <message>
        <source>Face Ident</source>
        <translation>人脸识别</translation>
    </message>
    <message>
        <source>Face Ident(no permission)</source>
        <translation>人脸识别(无权限)</translation>
    </message>
    <message>
        <source>Stranger</source>
        <translation>陌生人</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Detect Time</source>
        <translation>检测时间</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation>事件类型</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>ICNumber</source>
        <translation>IC卡号</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
</context>
<context>
    <name>ReadingSign</name>
    <message>
        <source>Reading the picture...</source>
        <translation>正在读取图片...</translation>
    </message>
</context>
<context>
    <name>RealCtrlBar</name>
    <message>
        <source>%1cut</source>
        <translation>%1分屏</translation>
    </message>
    <message>
        <source>Custom cut</source>
        <translation>自定义分屏</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>本地</translation>
    </message>
    <message>
        <source>Video-wall</source>
        <translation>电视墙</translation>
    </message>
    <message>
        <source>Full window</source>
        <translation>充满窗口</translation>
    </message>
    <message>
        <source>Original size</source>
        <translation>原始比例</translation>
    </message>
    <message>
        <source>Save Viewer</source>
        <translation>保存视图</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Pause Play</source>
        <translation>暂停播放</translation>
    </message>
    <message>
        <source>Play Video</source>
        <translation>播放录像</translation>
    </message>
    <message>
        <source>Back By Frame</source>
        <translation>单帧后退</translation>
    </message>
    <message>
        <source>Fast Forward</source>
        <translation>快进</translation>
    </message>
    <message>
        <source>synch play</source>
        <translation>同步播放</translation>
    </message>
    <message>
        <source>Decelerate</source>
        <translation>减速</translation>
    </message>
    <message>
        <source>Accelerate</source>
        <translation>加速</translation>
    </message>
    <message>
        <source>Stop All</source>
        <translation>全部停止</translation>
    </message>
    <message>
        <source>Quit Fullscreen</source>
        <translation>退出全屏</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Stop Polling</source>
        <translation>停止轮巡</translation>
    </message>
    <message>
        <source>Open Polling</source>
        <translation>开启轮巡</translation>
    </message>
</context>
<context>
    <name>RealMonitorWidget</name>
    <message>
        <source>Monitor</source>
        <translation>监视</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
</context>
<context>
    <name>RealTimeMonitor</name>
    <message>
        <source>View Plan_</source>
        <translation>预案视图_</translation>
    </message>
    <message>
        <source>The view name can&apos;t be empty,
 please input again!</source>
        <translation>视图名称不能为空，
请重新输入！</translation>
    </message>
    <message>
        <source>The view name is repeated,
 please input again!</source>
        <translation>视图名称重复，
请重新输入！</translation>
    </message>
    <message>
        <source>The planview does not bind any data !</source>
        <translation>该预案视图未绑定任何数据！</translation>
    </message>
    <message>
        <source>The view could not be saved, please try again!</source>
        <translation>无法保存视图，请重试！</translation>
    </message>
</context>
<context>
    <name>RealTimeScreen</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Stop All Play</source>
        <translation>停止全部播放</translation>
    </message>
    <message>
        <source>Stop Current Play</source>
        <translation>停止当前播放</translation>
    </message>
    <message>
        <source>Switch to Main Stream</source>
        <translation>切换到主码流</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>抓图</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Instant replay</source>
        <translation>即时回放</translation>
    </message>
    <message>
        <source>Open Platform </source>
        <translation>打开云台 </translation>
    </message>
    <message>
        <source>Open Electronic Amplification </source>
        <translation>打开电子放大 </translation>
    </message>
    <message>
        <source>Open Talkback</source>
        <translation>打开对讲</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Cancel Bind</source>
        <translation>取消绑定</translation>
    </message>
    <message>
        <source>Cancel All Bind</source>
        <translation>取消全部绑定</translation>
    </message>
    <message>
        <source>Change Stream</source>
        <translation>切换码流</translation>
    </message>
    <message>
        <source>Main: </source>
        <translation>主码流: </translation>
    </message>
    <message>
        <source>Sub: </source>
        <translation>子码流: </translation>
    </message>
    <message>
        <source>Change to Sub Stream</source>
        <translation>切换到子码流</translation>
    </message>
    <message>
        <source>Change to Main Stream</source>
        <translation>切换到主码流</translation>
    </message>
    <message>
        <source>Close Talkback</source>
        <translation>关闭对讲</translation>
    </message>
    <message>
        <source>Close Playback</source>
        <translation>关闭回放</translation>
    </message>
    <message>
        <source>Close Record</source>
        <translation>关闭录像</translation>
    </message>
    <message>
        <source>Open Record</source>
        <translation>开启录像</translation>
    </message>
    <message>
        <source>Close Platform</source>
        <translation>关闭云台</translation>
    </message>
    <message>
        <source>Open Platform</source>
        <translation>打开云台</translation>
    </message>
    <message>
        <source>Switch to Sub Stream</source>
        <translation>切换到子码流</translation>
    </message>
    <message>
        <source>Close Electronic Amplification</source>
        <translation>关闭电子放大</translation>
    </message>
    <message>
        <source>Open Electronic Amplification</source>
        <translation>打开电子放大</translation>
    </message>
    <message>
        <source>Quit Fullscreen</source>
        <translation>退出全屏</translation>
    </message>
    <message>
        <source>Fullscreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>The Talkback is already open, can&apos;t turn on the talk,Please shut off the original voice intercom!</source>
        <translation>对讲已打开，无法再开启对讲，请先关闭原来的语音对讲！</translation>
    </message>
    <message>
        <source>The Talkback is already open, can&apos;t turn on the talk,                           Please shut off the original voice intercom!</source>
        <translation>对讲已打开，无法再开启对讲，                           请先关闭原来的语音对讲！</translation>
    </message>
    <message>
        <source>The Talkback is already open, can&apos;t turn on the audio!</source>
        <translation>对讲已打开，无法开启音频！</translation>
    </message>
</context>
<context>
    <name>RealVideoWidget</name>
    <message>
        <source>view</source>
        <translation>视图</translation>
    </message>
    <message>
        <source>point</source>
        <translation>点位</translation>
    </message>
    <message>
        <source>Play by Sub Stream</source>
        <translation>以子码流播放</translation>
    </message>
    <message>
        <source>Remote Config</source>
        <translation>远程配置</translation>
    </message>
    <message>
        <source>search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>PTZ Link</source>
        <translation>云台联动</translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation>关键字不能为空！</translation>
    </message>
    <message>
        <source>Change to Sub Stream</source>
        <translation>切换到子码流</translation>
    </message>
    <message>
        <source>Change to Main Stream</source>
        <translation>切换到主码流</translation>
    </message>
</context>
<context>
    <name>RealtimeFacematch</name>
    <message>
        <source>Face Match</source>
        <translation>人脸比对</translation>
    </message>
</context>
<context>
    <name>RealtimeLeftShow</name>
    <message>
        <source>Match Pic</source>
        <translation>比对图片</translation>
    </message>
    <message>
        <source>Pause Receive</source>
        <translation>暂停接收</translation>
    </message>
    <message>
        <source>Device: </source>
        <translation>设备: </translation>
    </message>
    <message>
        <source>Time: </source>
        <translation>时间: </translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>姓名: </translation>
    </message>
    <message>
        <source>IC Number: </source>
        <translation>IC卡号: </translation>
    </message>
</context>
<context>
    <name>RealtimeTable</name>
    <message>
        <source>Stranger</source>
        <translation>陌生人</translation>
    </message>
    <message>
        <source>Face Ident</source>
        <translation>人脸识别</translation>
    </message>
    <message>
        <source>Face Ident(no permission)</source>
        <translation>人脸识别(无权限)</translation>
    </message>
    <message>
        <source>By card</source>
        <translation>刷卡</translation>
    </message>
    <message>
        <source>By card(no permission)</source>
        <translation>刷卡(无权限)</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Detect Time</source>
        <translation>检测时间</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Event Type</source>
        <translation>事件类型</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>ICNumber</source>
        <translation>IC卡号</translation>
    </message>
</context>
<context>
    <name>RefuseAccessWidget</name>
    <message>
        <source>Refuse Pass</source>
        <translation>拒绝通行</translation>
    </message>
    <message>
        <source>Refuse Reason:</source>
        <translation>拒绝原因:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>RegisterIcon</name>
    <message>
        <source>Time:</source>
        <translation>时间:</translation>
    </message>
</context>
<context>
    <name>ResourceInGroup</name>
    <message>
        <source>resource</source>
        <translation>资源</translation>
    </message>
</context>
<context>
    <name>ResourceManege</name>
    <message>
        <source>Resource Management</source>
        <translation>资源管理</translation>
    </message>
    <message>
        <source>Device Manage</source>
        <translation>设备管理</translation>
    </message>
    <message>
        <source>Group Manage</source>
        <translation>分组管理</translation>
    </message>
    <message>
        <source>TV Wall</source>
        <translation>电视墙</translation>
    </message>
    <message>
        <source>FaceLibrary Manage</source>
        <translation>人脸库管理</translation>
    </message>
    <message>
        <source>Gate Manage</source>
        <translation>门禁管理</translation>
    </message>
</context>
<context>
    <name>RightEventTypeWidget</name>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Run event</source>
        <translation>运行事件</translation>
    </message>
    <message>
        <source>Oporate event</source>
        <translation>操作事件</translation>
    </message>
    <message>
        <source>Begin time:</source>
        <translation>开始时间:</translation>
    </message>
    <message>
        <source>End time:</source>
        <translation>结束时间:</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>History</source>
        <translation>历史</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Not Receipt</source>
        <translation>未接警</translation>
    </message>
    <message>
        <source>Alarm Receipt</source>
        <translation>已接警</translation>
    </message>
    <message>
        <source>Disposed</source>
        <translation>已处理</translation>
    </message>
    <message>
        <source>Ignored</source>
        <translation>已忽略</translation>
    </message>
    <message>
        <source>Event type:</source>
        <translation>事件类型:</translation>
    </message>
    <message>
        <source>Dispose Status:</source>
        <translation>处理状态:</translation>
    </message>
    <message>
        <source>System:</source>
        <translation>系统:</translation>
    </message>
    <message>
        <source>User login</source>
        <translation>用户登录</translation>
    </message>
    <message>
        <source>User logout</source>
        <translation>用户注销</translation>
    </message>
    <message>
        <source>Exit app</source>
        <translation>退出程序</translation>
    </message>
    <message>
        <source>download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>PTZ control</source>
        <translation>云台控制</translation>
    </message>
    <message>
        <source>Plan config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Time is not a valid time!</source>
        <translation>时间无效！</translation>
    </message>
    <message>
        <source>End time must be greater than or equal to start time!</source>
        <translation>结束时间不能早于开始时间！</translation>
    </message>
    <message>
        <source>Select channel,please!</source>
        <translation>请选择通道！</translation>
    </message>
    <message>
        <source>The key can&apos;t be NULL!</source>
        <translation>关键字不能为空！</translation>
    </message>
</context>
<context>
    <name>RightTree</name>
    <message>
        <source>Menu Right</source>
        <translation>菜单权限</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>PlayBack</source>
        <translation>回放</translation>
    </message>
    <message>
        <source>AlarmManage</source>
        <translation>报警管理</translation>
    </message>
    <message>
        <source>LogFind</source>
        <translation>日志查询</translation>
    </message>
    <message>
        <source>Remote</source>
        <translation>远程控制</translation>
    </message>
</context>
<context>
    <name>RoleAddWidget</name>
    <message>
        <source>Add Role</source>
        <translation>添加角色</translation>
    </message>
    <message>
        <source>Role Edit</source>
        <translation>编辑角色</translation>
    </message>
    <message>
        <source>RoleName:</source>
        <translation>角色名称:</translation>
    </message>
    <message>
        <source>UserRight:</source>
        <translation>用户权限:</translation>
    </message>
    <message>
        <source>Mark:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Role&apos;s name can&apos;t be empty!</source>
        <translation>角色名称不能为空！</translation>
    </message>
    <message>
        <source>role exists already!</source>
        <translation>角色已存在！</translation>
    </message>
    <message>
        <source>Role&apos;s privileges can&apos;t be empty!</source>
        <translation>角色权限不能为空！</translation>
    </message>
    <message>
        <source>Role modied successfully!</source>
        <translation>角色修改成功！</translation>
    </message>
    <message>
        <source>Succeed to add new role!</source>
        <translation>添加新角色成功！</translation>
    </message>
    <message>
        <source>Can&apos;t contains special characters!</source>
        <translation>不能包含特殊字符！</translation>
    </message>
</context>
<context>
    <name>RoleManagerWidget</name>
    <message>
        <source>RoleName</source>
        <translation>角色名称</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>AddRole</source>
        <translation>添加角色</translation>
    </message>
    <message>
        <source>Add Role</source>
        <translation>添加角色</translation>
    </message>
    <message>
        <source>Default role can&apos;t be deleted!</source>
        <translation>默认角色不能删除！</translation>
    </message>
    <message>
        <source>Can&apos;t delete a role which holds a user accout!</source>
        <translation>不能删除仍有用户账号的角色！</translation>
    </message>
    <message>
        <source>Delete this role,reallly?</source>
        <translation>确定删除此角色？</translation>
    </message>
    <message>
        <source>Succeed to delete this role!</source>
        <translation>删除角色成功！</translation>
    </message>
</context>
<context>
    <name>RotateWidget</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>RowOperatorWidget</name>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SearchCondLeftWidget</name>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Stranger</source>
        <translation>陌生人</translation>
    </message>
    <message>
        <source>By Condition</source>
        <translation>按条件</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>Search Type</source>
        <translation>查询类型</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>IC Number</source>
        <translation>IC卡号</translation>
    </message>
    <message>
        <source>No device is selected!</source>
        <translation>未选择设备！</translation>
    </message>
    <message>
        <source>End time must greater than begin time!</source>
        <translation>结束时间必须晚于开始时间！</translation>
    </message>
    <message>
        <source>Please input condition!</source>
        <translation>请输入查询条件！</translation>
    </message>
    <message>
        <source>No Such Person!</source>
        <translation>没有此人员！</translation>
    </message>
</context>
<context>
    <name>SearchModelLeftWidget</name>
    <message>
        <source>Condition Search</source>
        <translation>条件查询</translation>
    </message>
    <message>
        <source>Picture Search</source>
        <translation>以图搜图</translation>
    </message>
</context>
<context>
    <name>SearchResultRightWidget</name>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Device Chose</source>
        <translation>选择设备</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>End time must greater than begin time!</source>
        <translation>结束时间必须晚于开始时间！</translation>
    </message>
    <message>
        <source>Search Failed!</source>
        <translation>查询失败！</translation>
    </message>
</context>
<context>
    <name>SelectTimeWidget</name>
    <message>
        <source>all day:</source>
        <translation>全天:</translation>
    </message>
    <message>
        <source>all week</source>
        <translation>全周</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>note:must be 15</source>
        <translation>注:分钟须为15的倍数</translation>
    </message>
    <message>
        <source>Period </source>
        <translation>时段 </translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>周一</translation>
    </message>
    <message>
        <source>Tues</source>
        <translation>周二</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>周三</translation>
    </message>
    <message>
        <source>Thur</source>
        <translation>周四</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>周五</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>周六</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>周日</translation>
    </message>
    <message>
        <source>,Begin time must less than end time!</source>
        <translation>，开始时间必须早于结束时间！</translation>
    </message>
</context>
<context>
    <name>SetChannelTable</name>
    <message>
        <source>Number</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
</context>
<context>
    <name>SetupRights</name>
    <message>
        <source>At least one user must keep the right to manage users!</source>
        <translation>至少要有一个用户保留用户管理权限！</translation>
    </message>
</context>
<context>
    <name>SingleCtrlBar</name>
    <message>
        <source>PTZ</source>
        <translation>云台</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>抓图</translation>
    </message>
    <message>
        <source>Instant replay</source>
        <translation>即时回放</translation>
    </message>
    <message>
        <source>RectZoom</source>
        <translation>区域放大</translation>
    </message>
    <message>
        <source>Talk</source>
        <translation>对讲</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>声音</translation>
    </message>
</context>
<context>
    <name>SingleParameter</name>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Please select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>AlarmType:</source>
        <translation>报警类型:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
</context>
<context>
    <name>SingleScreen</name>
    <message>
        <source>No record found!</source>
        <translation>未找到录像！</translation>
    </message>
    <message>
        <source>The folder path is too long, please choose a shorter one:
%1</source>
        <translation>文件夹路径过长，请选择一个较短的路径:
%1</translation>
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
    <name>SlaveInfo</name>
    <message>
        <source>Signin device</source>
        <translation>登录设备</translation>
    </message>
    <message>
        <source>Sub-station Name:</source>
        <translation>分站名称:</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口:</translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation>用户名:</translation>
    </message>
    <message>
        <source>PassWord:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>Invalid name!</source>
        <translation>名称无效！</translation>
    </message>
    <message>
        <source>Invalid IP!</source>
        <translation>IP无效！</translation>
    </message>
    <message>
        <source>Invalid Port!</source>
        <translation>端口无效！</translation>
    </message>
    <message>
        <source>Invalid user name!</source>
        <translation>用户名无效！</translation>
    </message>
    <message>
        <source>Invalid password!</source>
        <translation>密码无效！</translation>
    </message>
    <message>
        <source>Remark is too long!</source>
        <translation>备注过长！</translation>
    </message>
    <message>
        <source>Wrong passwd</source>
        <translation>密码错误</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>Device is locked</source>
        <translation>设备已锁定</translation>
    </message>
    <message>
        <source>Join the blacklist</source>
        <translation>已加入黑名单</translation>
    </message>
    <message>
        <source>System busy</source>
        <translation>系统忙</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>login successful!</source>
        <translation>登录成功！</translation>
    </message>
</context>
<context>
    <name>SlaveListTable</name>
    <message>
        <source>SlaveName</source>
        <translation>分站名称</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>existed!</source>
        <translation>已存在！</translation>
    </message>
</context>
<context>
    <name>SlaveSelectWidget</name>
    <message>
        <source>Sub-station Select</source>
        <translation>选择分站</translation>
    </message>
    <message>
        <source>Sub-station:</source>
        <translation>分站:</translation>
    </message>
</context>
<context>
    <name>SlaveSet</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Device config</source>
        <translation>设备配置</translation>
    </message>
    <message>
        <source>Related channel</source>
        <translation>关联通道</translation>
    </message>
    <message>
        <source>User Manage</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>Channel is empty!</source>
        <translation>通道为空！</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Failed to save the sub-station!</source>
        <translation>保存分站失败！</translation>
    </message>
    <message>
        <source>Cancel?</source>
        <translation>取消？</translation>
    </message>
    <message>
        <source>At most %1 channels can be linked!</source>
        <translation>最多只能关联 %1 个通道！</translation>
    </message>
</context>
<context>
    <name>SlaveSetAddUserWidget</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation>用户名:</translation>
    </message>
    <message>
        <source>PassWd:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>权限:</translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>Invalid Name!</source>
        <translation>名称无效！</translation>
    </message>
    <message>
        <source>User name is too long (at most %1 bytes)!</source>
        <translation>用户名过长（最多 %1 字节）！</translation>
    </message>
    <message>
        <source>Invalid PassWord!</source>
        <translation>密码无效！</translation>
    </message>
    <message>
        <source>Remark is too long!</source>
        <translation>备注过长！</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
</context>
<context>
    <name>SlaveSetChannelTable</name>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Related Channel</source>
        <translation>关联通道</translation>
    </message>
</context>
<context>
    <name>SlaveSetUser</name>
    <message>
        <source>Add User</source>
        <translation>添加用户</translation>
    </message>
</context>
<context>
    <name>SlaveSetUserTable</name>
    <message>
        <source>Number</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>The account stays on the sub-station until it is changed there.</source>
        <translation>该账号会保留在分站上，直到在分站上修改为止。</translation>
    </message>
</context>
<context>
    <name>SlaveTable</name>
    <message>
        <source>ALL</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Sub-station Name</source>
        <translation>分站名称</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>OffLine</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>OnLine</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>Offline/Wrong passwd</source>
        <translation>离线/密码错误</translation>
    </message>
    <message>
        <source>Offline/Timeout</source>
        <translation>离线/超时</translation>
    </message>
    <message>
        <source>Offline/Device is locked</source>
        <translation>离线/设备已锁定</translation>
    </message>
    <message>
        <source>Offline/Join the blacklist</source>
        <translation>离线/已加入黑名单</translation>
    </message>
    <message>
        <source>Offline/System busy</source>
        <translation>离线/系统忙</translation>
    </message>
    <message>
        <source>Sub-station Config</source>
        <translation>分站配置</translation>
    </message>
    <message>
        <source>Failed to delete the sub-station!</source>
        <translation>删除分站失败！</translation>
    </message>
    <message>
        <source>Delete this sub-station?</source>
        <translation>确定删除该分站吗？</translation>
    </message>
</context>
<context>
    <name>SlaveUi</name>
    <message>
        <source>Sub-station Config</source>
        <translation>分站配置</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Sub-station</source>
        <translation>分站</translation>
    </message>
    <message>
        <source>Please check the sub-stations to delete!</source>
        <translation>请勾选要删除的分站！</translation>
    </message>
    <message>
        <source>Delete the checked sub-stations?</source>
        <translation>删除所勾选的分站？</translation>
    </message>
</context>
<context>
    <name>SpinBox</name>
    <message>
        <source>Time(S)</source>
        <translation>时间(秒)</translation>
    </message>
</context>
<context>
    <name>SplitViewWidget</name>
    <message>
        <source>enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Delete the TvWall?</source>
        <translation>删除该电视墙？</translation>
    </message>
    <message>
        <source>Failed to delete the TV wall!</source>
        <translation>删除电视墙失败！</translation>
    </message>
</context>
<context>
    <name>SqlLogDatabase</name>
    <message>
        <source>User Login</source>
        <translation>用户登录</translation>
    </message>
    <message>
        <source>User Logout</source>
        <translation>用户注销</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>关闭程序</translation>
    </message>
    <message>
        <source>Video Download</source>
        <translation>录像下载</translation>
    </message>
    <message>
        <source>PTZ Control</source>
        <translation>云台控制</translation>
    </message>
    <message>
        <source>Plan Config</source>
        <translation>预案配置</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Manual Release</source>
        <translation>手动放行</translation>
    </message>
</context>
<context>
    <name>SubscriptionNotice</name>
    <message>
        <source>No channel is subscribed: alarms of channels are not received until they are.</source>
        <translation>未订阅任何通道：订阅之前不会收到通道的报警。</translation>
    </message>
    <message>
        <source>Alarm subscription</source>
        <translation>报警订阅</translation>
    </message>
</context>
<context>
    <name>SystemSetupTabWidget</name>
    <message>
        <source>Basic Config</source>
        <translation>基本设置</translation>
    </message>
    <message>
        <source>File Config</source>
        <translation>文件设置</translation>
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
    <name>TargetSelectDialog</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cancel?</source>
        <translation>取消？</translation>
    </message>
</context>
<context>
    <name>Theme</name>
    <message>
        <source>Video Surveillance Operator Client</source>
        <translation>视频监控操作员客户端</translation>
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
    <name>TrackLocusWidget</name>
    <message>
        <source>record start</source>
        <translation>开始记录</translation>
    </message>
    <message>
        <source>record stop</source>
        <translation>停止记录</translation>
    </message>
    <message>
        <source>locus %1</source>
        <translation>轨迹 %1</translation>
    </message>
    <message>
        <source>no ptz selected!</source>
        <translation>未选择云台！</translation>
    </message>
</context>
<context>
    <name>TvWallCfg</name>
    <message>
        <source>Are you sure to cancel?</source>
        <translation>确定要取消吗？</translation>
    </message>
</context>
<context>
    <name>TvWallCombineCtrlBar</name>
    <message>
        <source>joint screen</source>
        <translation>拼接屏幕</translation>
    </message>
    <message>
        <source>unjoint screen</source>
        <translation>取消拼接</translation>
    </message>
</context>
<context>
    <name>TvWallListTable</name>
    <message>
        <source>TvName</source>
        <translation>电视墙名称</translation>
    </message>
    <message>
        <source>TimeElaspe</source>
        <translation>停留时间</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>existed!</source>
        <translation>已存在！</translation>
    </message>
</context>
<context>
    <name>TvWallManage</name>
    <message>
        <source>name exist already!</source>
        <translation>名称已存在！</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>屏幕%1</translation>
    </message>
</context>
<context>
    <name>TvWallNavigationWidget</name>
    <message>
        <source>decoding bind</source>
        <translation>解码绑定</translation>
    </message>
    <message>
        <source>tvwall combine</source>
        <translation>电视墙拼接</translation>
    </message>
</context>
<context>
    <name>TvWallPoorCtrBar</name>
    <message>
        <source>Row:</source>
        <translation>行:</translation>
    </message>
    <message>
        <source>Col:</source>
        <translation>列:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
</context>
<context>
    <name>TvWallRichScreen</name>
    <message>
        <source>clear current bind</source>
        <translation>清除当前绑定</translation>
    </message>
    <message>
        <source>clear all bind</source>
        <translation>清除全部绑定</translation>
    </message>
    <message>
        <source>unbind decoder!</source>
        <translation>未绑定解码器！</translation>
    </message>
    <message>
        <source>unsupported operation!</source>
        <translation>不支持的操作！</translation>
    </message>
    <message>
        <source>unsupported operation between the decoders!</source>
        <translation>不支持在解码器之间进行此操作！</translation>
    </message>
</context>
<context>
    <name>TvWallSelectWidget</name>
    <message>
        <source>TvSelect</source>
        <translation>选择电视墙</translation>
    </message>
    <message>
        <source>Select TvWall:</source>
        <translation>选择电视墙:</translation>
    </message>
    <message>
        <source>Elapse Time:</source>
        <translation>停留时间:</translation>
    </message>
    <message>
        <source>The elapse time must be %1 to %2 seconds!</source>
        <translation>停留时间必须为 %1 到 %2 秒！</translation>
    </message>
</context>
<context>
    <name>TvWallSmallScreen</name>
    <message>
        <source>Unbound Decoder</source>
        <translation>未绑定解码器</translation>
    </message>
    <message>
        <source>Geting information</source>
        <translation>正在获取信息</translation>
    </message>
    <message>
        <source>Decoder losing</source>
        <translation>解码器丢失</translation>
    </message>
    <message>
        <source>invalid operator!</source>
        <translation>无效操作！</translation>
    </message>
    <message>
        <source>Diffrent nvd master!</source>
        <translation>NVD主机不同！</translation>
    </message>
    <message>
        <source>Repeat bind!</source>
        <translation>重复绑定！</translation>
    </message>
</context>
<context>
    <name>TvWallSourceBindTable</name>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Time(S)</source>
        <translation>时间(秒)</translation>
    </message>
    <message>
        <source>Stream Type</source>
        <translation>码流类型</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>主码流</translation>
    </message>
    <message>
        <source>Sub</source>
        <translation>子码流</translation>
    </message>
</context>
<context>
    <name>TvWallSteps</name>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>no decode!</source>
        <translation>没有解码器！</translation>
    </message>
</context>
<context>
    <name>TvWallTaskCopyWidget</name>
    <message>
        <source>Monday</source>
        <translation>星期一</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>星期二</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>星期三</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>星期四</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>星期五</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>星期六</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>星期日</translation>
    </message>
    <message>
        <source>Task %1</source>
        <translation>任务 %1</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>copy task</source>
        <translation>复制任务</translation>
    </message>
    <message>
        <source>source task:</source>
        <translation>源任务:</translation>
    </message>
    <message>
        <source>target task:</source>
        <translation>目标任务:</translation>
    </message>
</context>
<context>
    <name>TvWallTaskPlanWidget</name>
    <message>
        <source>copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>clear all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>select tvwall:</source>
        <translation>选择电视墙:</translation>
    </message>
    <message>
        <source>select screen:</source>
        <translation>选择屏幕:</translation>
    </message>
    <message>
        <source>task table</source>
        <translation>任务表</translation>
    </message>
    <message>
        <source>select screen</source>
        <translation>选择屏幕</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>Failed to write %1!</source>
        <translation>写入 %1 失败！</translation>
    </message>
    <message>
        <source>VirtualScreen are empty!</source>
        <translation>虚拟屏为空！</translation>
    </message>
    <message>
        <source>save tvwall task plans successfully!</source>
        <translation>保存电视墙任务计划成功！</translation>
    </message>
    <message>
        <source>save tvwall task plans failed!</source>
        <translation>保存电视墙任务计划失败！</translation>
    </message>
</context>
<context>
    <name>TvWallTaskTable</name>
    <message>
        <source>stop time must greater than start time!</source>
        <translation>结束时间必须晚于开始时间！</translation>
    </message>
</context>
<context>
    <name>TvWallTaskTableDelegate</name>
    <message>
        <source>Select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
</context>
<context>
    <name>TvWallTaskTableModel</name>
    <message>
        <source>Unknown View</source>
        <translation>未知视图</translation>
    </message>
</context>
<context>
    <name>TvWallViewScreen</name>
    <message>
        <source>window splitting...</source>
        <translation>正在分割窗口...</translation>
    </message>
    <message>
        <source>Unbound Decoder</source>
        <translation>未绑定解码器</translation>
    </message>
    <message>
        <source>window split failed!!!</source>
        <translation>窗口分割失败！！！</translation>
    </message>
    <message>
        <source>not support opening window!</source>
        <translation>不支持开窗！</translation>
    </message>
    <message>
        <source>Unbound Decoder!</source>
        <translation>未绑定解码器！</translation>
    </message>
    <message>
        <source>View Plan_</source>
        <translation>预案视图_</translation>
    </message>
    <message>
        <source>The view name can&apos;t be empty,
 please input again!</source>
        <translation>视图名称不能为空，
请重新输入！</translation>
    </message>
    <message>
        <source>The view name is repeated,
 please input again!</source>
        <translation>视图名称重复，
请重新输入！</translation>
    </message>
    <message>
        <source>Unmatch TvWall structure, reconfig please!</source>
        <translation>电视墙结构不匹配，请重新配置！</translation>
    </message>
    <message>
        <source>Window split error</source>
        <translation>窗口分割错误</translation>
    </message>
    <message>
        <source>None Decode Binded!</source>
        <translation>未绑定解码器！</translation>
    </message>
    <message>
        <source>None VirtualScreen Selected!</source>
        <translation>未选择虚拟屏！</translation>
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
        <source>The view %1 could not be saved.</source>
        <translation>视图 %1 保存失败。</translation>
    </message>
    <message>
        <source>Saved as plan views: %1</source>
        <translation>已保存为预案视图：%1</translation>
    </message>
</context>
<context>
    <name>TvWallWizard</name>
    <message>
        <source>Active</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>tvwall name:</source>
        <translation>电视墙名称:</translation>
    </message>
    <message>
        <source>note:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>Name is empty!</source>
        <translation>名称为空！</translation>
    </message>
    <message>
        <source>The name or the note is too long!</source>
        <translation>名称或备注过长！</translation>
    </message>
    <message>
        <source>name exist already!</source>
        <translation>名称已存在！</translation>
    </message>
    <message>
        <source>Repeat bind!</source>
        <translation>重复绑定！</translation>
    </message>
    <message>
        <source>Failed to save the TV wall!</source>
        <translation>保存电视墙失败！</translation>
    </message>
    <message>
        <source>The wall has more virtual screens or outputs than its decoder takes!</source>
        <translation>电视墙的虚拟屏或输出数量超过了其解码器的容量！</translation>
    </message>
    <message>
        <source>A decoder of this TV wall no longer exists!</source>
        <translation>该电视墙的解码器已不存在！</translation>
    </message>
</context>
<context>
    <name>TvwallSingleWnd</name>
    <message>
        <source>binded %1 video sources</source>
        <translation>已绑定 %1 个视频源</translation>
    </message>
</context>
<context>
    <name>UserAddWidget</name>
    <message>
        <source>Add User</source>
        <translation>添加用户</translation>
    </message>
    <message>
        <source>User Edit</source>
        <translation>编辑用户</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>用户名:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码:</translation>
    </message>
    <message>
        <source>Role:</source>
        <translation>角色:</translation>
    </message>
    <message>
        <source>UserRight:</source>
        <translation>用户权限:</translation>
    </message>
    <message>
        <source>Mark:</source>
        <translation>备注:</translation>
    </message>
    <message>
        <source>Multiplex</source>
        <translation>允许复用</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Choose Role:</source>
        <translation>选择角色:</translation>
    </message>
    <message>
        <source>Username can&apos;t be empty!</source>
        <translation>用户名不能为空！</translation>
    </message>
    <message>
        <source>user exists already!</source>
        <translation>用户已存在！</translation>
    </message>
    <message>
        <source>Password can&apos;t be empty!</source>
        <translation>密码不能为空！</translation>
    </message>
    <message>
        <source>Password is too long!</source>
        <translation>密码过长！</translation>
    </message>
    <message>
        <source>user modified successfully!</source>
        <translation>用户修改成功！</translation>
    </message>
    <message>
        <source>Failed to update user!</source>
        <translation>更新用户失败！</translation>
    </message>
    <message>
        <source>user added successfully!</source>
        <translation>用户添加成功！</translation>
    </message>
    <message>
        <source>Failed to add user, perhaps repeat!</source>
        <translation>添加用户失败，可能已重复！</translation>
    </message>
    <message>
        <source>Can&apos;t contains special characters!</source>
        <translation>不能包含特殊字符！</translation>
    </message>
</context>
<context>
    <name>UserManagerTabWidget</name>
    <message>
        <source>User Manage</source>
        <translation>用户管理</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>角色</translation>
    </message>
</context>
<context>
    <name>UserManagerWidget</name>
    <message>
        <source>UserName</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>角色</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Operate</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>AddUser</source>
        <translation>添加用户</translation>
    </message>
    <message>
        <source>Add User</source>
        <translation>添加用户</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>System manager can&apos;t delete!</source>
        <translation>系统管理员不能删除！</translation>
    </message>
    <message>
        <source>To delete this user, really?</source>
        <translation>确定删除此用户？</translation>
    </message>
    <message>
        <source>Succeed to delete this user!</source>
        <translation>删除用户成功！</translation>
    </message>
</context>
<context>
    <name>UserRights</name>
    <message>
        <source>Has no enough right!</source>
        <translation>没有足够的权限！</translation>
    </message>
</context>
<context>
    <name>VHeaderView</name>
    <message>
        <source>Monday</source>
        <translation>星期一</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>星期二</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>星期三</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>星期四</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>星期五</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>星期六</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>星期日</translation>
    </message>
</context>
<context>
    <name>VerifySystemWidget</name>
    <message>
        <source>Profile</source>
        <translation>人员档案</translation>
    </message>
</context>
<context>
    <name>VersionWidget</name>
    <message>
        <source>Version Info</source>
        <translation>版本信息</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>版本:</translation>
    </message>
</context>
<context>
    <name>VideoDisplayWidget</name>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>VideoDownloadWidget</name>
    <message>
        <source>downloading</source>
        <translation>正在下载</translation>
    </message>
    <message>
        <source>downloaded</source>
        <translation>已下载</translation>
    </message>
    <message>
        <source>The download could not start:
%1</source>
        <translation>无法开始下载:
%1</translation>
    </message>
    <message>
        <source>user %1 add new download(%2) task!</source>
        <translation>用户 %1 新增了下载任务(%2)！</translation>
    </message>
</context>
<context>
    <name>VideoKeepToWidget</name>
    <message>
        <source>clean all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>total %1</source>
        <translation>共 %1</translation>
    </message>
    <message>
        <source>File is not a video!</source>
        <translation>该文件不是录像！</translation>
    </message>
    <message>
        <source>File is not exists!</source>
        <translation>文件不存在！</translation>
    </message>
</context>
<context>
    <name>VirtualScreen</name>
    <message>
        <source>Stop All Play</source>
        <translation>停止全部播放</translation>
    </message>
    <message>
        <source>Stop Current Play</source>
        <translation>停止当前播放</translation>
    </message>
    <message>
        <source>Set Alarm Window</source>
        <translation>设为报警窗口</translation>
    </message>
    <message>
        <source>Unbound Decoder</source>
        <translation>未绑定解码器</translation>
    </message>
    <message>
        <source>Geting information</source>
        <translation>正在获取信息</translation>
    </message>
    <message>
        <source>timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>open window failed!</source>
        <translation>开窗失败！</translation>
    </message>
    <message>
        <source>close window failed!</source>
        <translation>关窗失败！</translation>
    </message>
    <message>
        <source>move window failed!</source>
        <translation>移动窗口失败！</translation>
    </message>
    <message>
        <source>5520 start plan failed!</source>
        <translation>5520 启动预案失败！</translation>
    </message>
    <message>
        <source>window splitting...</source>
        <translation>正在分割窗口...</translation>
    </message>
    <message>
        <source>Fetching information,please wait operation.</source>
        <translation>正在获取信息，请稍后操作。</translation>
    </message>
    <message>
        <source>Please bind a decoder first!</source>
        <translation>请先绑定解码器！</translation>
    </message>
    <message>
        <source>No support custom split planView!</source>
        <translation>不支持自定义分屏的预案视图！</translation>
    </message>
    <message>
        <source>Unable operate this window!</source>
        <translation>无法操作此窗口！</translation>
    </message>
    <message>
        <source>Please split window first!</source>
        <translation>请先分割窗口！</translation>
    </message>
    <message>
        <source>Unknow device!</source>
        <translation>未知设备！</translation>
    </message>
    <message>
        <source>No window in this scene!</source>
        <translation>此场景中没有窗口！</translation>
    </message>
    <message>
        <source>open window ON!</source>
        <translation>开窗已开启！</translation>
    </message>
    <message>
        <source>open window OFF!</source>
        <translation>开窗已关闭！</translation>
    </message>
</context>
<context>
    <name>VisitorCaptureWidget</name>
    <message>
        <source>Capture:</source>
        <translation>抓拍:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间:</translation>
    </message>
    <message>
        <source> Type:</source>
        <translation> 类型:</translation>
    </message>
</context>
<context>
    <name>VisitorCtrlBar</name>
    <message>
        <source>Access registration</source>
        <translation>通行登记</translation>
    </message>
    <message>
        <source>Access record</source>
        <translation>通行记录</translation>
    </message>
</context>
<context>
    <name>VisitorLogingQueryWidget</name>
    <message>
        <source>Record query:</source>
        <translation>记录查询:</translation>
    </message>
    <message>
        <source>AutoRecog</source>
        <translation>自动识别</translation>
    </message>
    <message>
        <source>ManuRecog</source>
        <translation>人工识别</translation>
    </message>
    <message>
        <source>OutsideVisitor</source>
        <translation>外来访客</translation>
    </message>
    <message>
        <source>RejectVisit</source>
        <translation>拒绝来访</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>查询</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>姓名:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型:</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>开始时间:</translation>
    </message>
    <message>
        <source>Stop time:</source>
        <translation>结束时间:</translation>
    </message>
    <message>
        <source>No</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>goto</source>
        <translation>跳转</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>Prev page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>末页</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export all</source>
        <translation>全部导出</translation>
    </message>
    <message>
        <source>Current page:</source>
        <translation>当前页:</translation>
    </message>
    <message>
        <source>Total pages:</source>
        <translation>总页数:</translation>
    </message>
    <message>
        <source>Invalid page num!</source>
        <translation>无效的页码！</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Save Excel Files (*.xlsx)</source>
        <translation>Excel 文件 (*.xlsx)</translation>
    </message>
    <message>
        <source>Succeed to export!</source>
        <translation>导出成功！</translation>
    </message>
    <message>
        <source>Failed to export: %1</source>
        <translation>导出失败: %1</translation>
    </message>
</context>
<context>
    <name>VisitorRegisterWidget</name>
    <message>
        <source>Go out</source>
        <translation>离开</translation>
    </message>
    <message>
        <source>No pass,please manually release!</source>
        <translation>未通过，请手动放行！</translation>
    </message>
    <message>
        <source>No record was found!</source>
        <translation>未找到记录！</translation>
    </message>
    <message>
        <source>BLACK!</source>
        <translation>黑名单！</translation>
    </message>
    <message>
        <source>Audit through, please release!</source>
        <translation>审核通过，请放行！</translation>
    </message>
    <message>
        <source>user %1 released a visitor manually</source>
        <translation>用户 %1 手动放行了一位访客</translation>
    </message>
</context>
<context>
    <name>VisitorSystemWidget</name>
    <message>
        <source>Visitor</source>
        <translation>访客</translation>
    </message>
</context>
<context>
    <name>WindowBindSwitch</name>
    <message>
        <source>Bind Details</source>
        <translation>绑定详情</translation>
    </message>
</context>
<context>
    <name>WorkThread</name>
    <message>
        <source>Cannot write file %1:
%2.</source>
        <translation>无法写入文件 %1:
%2。</translation>
    </message>
    <message>
        <source>Cannot read file %1:
%2.</source>
        <translation>无法读取文件 %1:
%2。</translation>
    </message>
    <message>
        <source>It is the file being copied</source>
        <translation>这是正在复制的文件</translation>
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
    <name>ZTurnPage</name>
    <message>
        <source>Pre</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一页</translation>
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
<context>
    <name>wqMoveItem</name>
    <message>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
</context>
</TS>
