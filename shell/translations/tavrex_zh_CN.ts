<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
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
      <source>Passwords don't match!</source>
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
