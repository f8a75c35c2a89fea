<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
  <context>
    <name>BottomWidget</name>
    <message>
      <source>Total:</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Alarm:</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Important:</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Normal:</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Notice:</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Current User:</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Pop Link</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Alarm sound</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Pause refresh</source>
      <translation type="unfinished" />
    </message>
  </context>
  <context>
    <name>FirstRun</name>
    <message>
      <source>Name:</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>PassWord:</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Reenter password:</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>First run,please set an administrator account</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Confirm</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>First Run</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Name is empty!</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Passwords is empty!</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Passwords don't match!</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Name is too long!</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Password is too long!</source>
      <translation type="unfinished" />
    </message>
  </context>
  <context>
    <name>LanguageManage</name>
    <message>
      <source>Language failed to load!</source>
      <translation type="unfinished" />
    </message>
  </context>
  <context>
    <name>LoginWindow</name>
    <message>
      <source>UserName: </source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>PassWord: </source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Keep Password</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Auto Login</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Login</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>ACCOUNT</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>PASSWORD</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>User name can not be empty!</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>LOGGING</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>PassWord is invalid!</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>UserName is invalid!</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>user %1 succeed to login system!</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Username</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>Password</source>
      <translation type="unfinished" />
    </message>
  </context>
  <context>
    <name>lockscreen</name>
    <message>
      <source>UserName:</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>PassWord:</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>The screen is locked, 
 Enter the current user name and password to unlock.</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>UNLOCK</source>
      <translation type="unfinished" />
    </message>
    <message>
      <source>user name and/or password are invalid. Please try again.</source>
      <translation type="unfinished" />
    </message>
  </context>
</TS>
